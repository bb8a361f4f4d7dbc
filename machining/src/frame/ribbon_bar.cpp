/*
 * Builds the command bar and routes its commands to one callback. The constructor creates the
 * buttons and their menus, fills the menus and only then connects them; the plug-in button stays
 * without a menu until SetPluginMenu hands one over. Menu states are asked for as a menu opens,
 * while a timer keeps the help button up to date. The two callbacks are called without a check, so
 * both must be set when the bar is built.
 */
#include "frame/ribbon_bar.h"

#include "frame/command_ids.h"
#include "frame/frame_look.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPixmap>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Milliseconds between two state updates, so a change shows on the bar within about a quarter of a
// second.
constexpr int kIdleStateMs = 250;

// Image index of a strip of square images size x size.
QIcon StripImage(const QString& file, int size, int index) {
    // A missing strip gives an empty icon. Otherwise image 1 of a 16 pixel strip is the square
    // from x 16 to 31.
    const QPixmap strip(file);
    if (strip.isNull()) return {};
    return QIcon(strip.copy(index * size, 0, size, size));
}

}  // namespace

CMFCRibbonBarEx::CMFCRibbonBarEx(const TextOf& textOf, const QString& iconFolder,
                                 std::function<void(int)> onCommand, std::function<ShellState()> stateOf,
                                 QWidget* parent)
    : QWidget(parent), onCommand_(std::move(onCommand)), stateOf_(std::move(stateOf)) {
    setObjectName(QStringLiteral("59398"));
    // Unlike NoContextMenu, this policy does not pass the right click on to the parent window.
    setContextMenuPolicy(Qt::PreventContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    auto* tabs = new QTabBar(this);
    tabs->addTab(QStringLiteral("File"));
    tabs->setDrawBase(false);
    layout->addWidget(tabs);
    row_ = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row_);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row_);

    // The application button: its menu holds Exit alone.
    QToolButton* application = AddMenuButton(RibbonMenu::Application, QString(), false);
    application->setIcon(QIcon(iconFolder + QStringLiteral("/439.png")));
    application->setIconSize(QSize(32, 32));
    application->setToolTip(QStringLiteral("Exit"));
    QAction* exit = AddCommand(Menu(RibbonMenu::Application), cmd::kExit, QStringLiteral("E&xit"));
    QIcon exitIcon = StripImage(iconFolder + QStringLiteral("/221.png"), 16, 1);
    const QIcon large = StripImage(iconFolder + QStringLiteral("/220.png"), 32, 1);
    // The one icon carries both sizes, so that Qt can pick the 16 or the 32 pixel picture to suit
    // the place.
    for (const QSize& size : large.availableSizes()) exitIcon.addPixmap(large.pixmap(size));
    exit->setIcon(exitIcon);

    // The bar's measuring menu leaves out the items that act on picked
    // points: they belong to the right click in measuring mode.
    AddMenuButton(RibbonMenu::Measuring, textOf(L"DLL_MEASURE"), true);
    FillMeasuringMenu(Menu(RibbonMenu::Measuring), false, textOf);
    AddMenuButton(RibbonMenu::File, textOf(L"APP_FILE"), false);
    FillFileMenu(Menu(RibbonMenu::File), textOf);
    AddMenuButton(RibbonMenu::Options, textOf(L"IDS_OPTION_WND"), false);
    FillOptionsMenu(Menu(RibbonMenu::Options), textOf);
    AddMenuButton(RibbonMenu::Views, textOf(L"IDS_RIBBON_VIEWS"), false);
    FillViewsMenu(Menu(RibbonMenu::Views), textOf);
    // Made by hand, without NewMenu, because the menu comes from outside; its slot in menus_ stays
    // null for now.
    buttons_[static_cast<int>(RibbonMenu::Plugin)] = new QToolButton(row_);
    Button(RibbonMenu::Plugin)->setText(textOf(L"IDS_RIBBON_PANEL"));
    Button(RibbonMenu::Plugin)->setPopupMode(QToolButton::InstantPopup);
    rowLayout->addWidget(Button(RibbonMenu::Plugin));
    AddMenuButton(RibbonMenu::Settings, textOf(L"IDS_RIBBON_OPTIONS"), false);
    FillSettingsMenu(Menu(RibbonMenu::Settings), textOf);
    AddMenuButton(RibbonMenu::Update, textOf(L"IDS_CHECK_FOR_UPDATE"), true);
    FillUpdateMenu(Menu(RibbonMenu::Update), textOf);

    help_ = new QToolButton(row_);
    auto* helpAction = new QAction(StripImage(iconFolder + QStringLiteral("/140.png"), 16, 0), QString(), help_);
    helpAction->setData(cmd::kHelp);
    // Connected here because the loop below reaches only the menus, and this action sits in none.
    connect(helpAction, &QAction::triggered, this, [this] { onCommand_(cmd::kHelp); });
    help_->setDefaultAction(helpAction);
    rowLayout->addWidget(help_);
    rowLayout->addStretch(1);

    // Runs once the menus are filled. The null test skips the plug-in slot, which SetPluginMenu
    // connects by itself.
    for (QMenu* menu : menus_)
        if (menu) ConnectCommands(menu, onCommand_);

    idleTimer_ = new QTimer(this);
    connect(idleTimer_, &QTimer::timeout, this, [this] { ApplyStates(); });
    idleTimer_->start(kIdleStateMs);
}

QMenu* CMFCRibbonBarEx::NewMenu(RibbonMenu which) {
    auto* menu = new QMenu(this);
    ApplyBlackLook(menu);
    // Asks for the state afresh at each opening, so a menu does not show what held when it was
    // built.
    connect(menu, &QMenu::aboutToShow, menu, [this, menu] { ApplyCommandStates(menu, stateOf_()); });
    menus_[static_cast<int>(which)] = menu;
    return menu;
}

QToolButton* CMFCRibbonBarEx::AddMenuButton(RibbonMenu which, const QString& text, bool split) {
    auto* button = new QToolButton(row_);
    button->setText(text);
    button->setMenu(NewMenu(which));
    // A split button's main part opens the menu too: it has no command of its own.
    button->setPopupMode(split ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    if (split) connect(button, &QToolButton::clicked, button, &QToolButton::showMenu);
    row_->layout()->addWidget(button);
    buttons_[static_cast<int>(which)] = button;
    return button;
}

void CMFCRibbonBarEx::SetPluginMenu(QMenu* menu) {
    QToolButton* button = Button(RibbonMenu::Plugin);
    // Drops the connections made below with this bar as receiver; without that, setting the same
    // menu twice would run each command twice. The previous menu must still exist at this point.
    if (QMenu* previous = Menu(RibbonMenu::Plugin)) previous->disconnect(this);
    menus_[static_cast<int>(RibbonMenu::Plugin)] = menu;
    button->setMenu(menu);
    if (!menu) return;
    // The plug-in menu is built elsewhere; its pop-ups take the frame's look here.
    ApplyBlackLook(menu);
    for (QMenu* popup : menu->findChildren<QMenu*>()) ApplyBlackLook(popup);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { ApplyCommandStates(menu, stateOf_()); });
    connect(menu, &QMenu::triggered, this, [this](QAction* action) {
        // Actions without a command, marked by a negative id, are passed over.
        const int id = CommandOf(action);
        if (id >= 0) onCommand_(id);
    });
}

void CMFCRibbonBarEx::ApplyStates() {
    const ShellState state = stateOf_();
    ApplyCommandState(help_->defaultAction(), state);
}
