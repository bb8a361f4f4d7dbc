/*
 * Runs the tool magazine dialog: a list of the library's tools, a list of the turret's holders and
 * the fields of one tool. Rows double as indexes, so row i of a list stands for tool or holder i
 * of the services and both sides must stay in step. A click stores the row in selectedTool_ or
 * selectedHolder_, and the buttons and menus act on those two. Changes go to the services first
 * and the lists are updated afterwards. The type chosen decides which fields are enabled and which
 * angles are offered.
 */
#include "magazine/dlg_tool_magazine.h"

#include "magazine/tool_record_rules.h"

#include <platform/codec.h>
#include <platform/qt/dialog_units.h>
#include <platform/qt/fonts.h>

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <filesystem>

namespace {

QString Q(const std::wstring& text) { return QString::fromStdWString(text); }
std::wstring W(const QString& text) { return text.toStdWString(); }

// Indexes into holderPictures_, in the order in which the constructor loads the files.
constexpr int kReadyPicture = 0;
constexpr int kPlainPicture = 1;
constexpr int kNoHolder = 255;

QFont TemplateFont() {
    platform::qt::registerBundledFonts();
    QFont font;
    font.setFamilies(platform::qt::familiesFor(L"MS Shell Dlg"));
    font.setPointSize(8);
    return font;
}

}  // namespace

CDlgToolMagazine::CDlgToolMagazine(std::unique_ptr<magazine::MagazineServices> services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The menu call returns the chosen action, or null when the menu is dismissed; the callers
    // rely on that.
    runMenu = [](QMenu& menu, QPoint screenAt) { return menu.exec(screenAt); };
    showMessage = [this](const QString& text) { QMessageBox::warning(this, QString(), text); };
    // Read here once and then reused; a negative count becomes 0, so the holder loops do nothing.
    holderCount_ = std::max(services_->HolderCount(), 0);
    // Read before the fill calls, which take the columns, materials and angles from it.
    file_ = magazine::ReadToolListFile(services_->ProgramFolder(), services_->Chinese());

    const std::filesystem::path icons = std::filesystem::path(services_->ProgramFolder()) / L"icon";
    for (const wchar_t* name : {L"187.png", L"188.png", L"189.png"})
        holderPictures_.emplace_back(QString::fromStdString(platform::wideToUtf8((icons / name).wstring())));

    // The widgets must exist before they are filled, and the tool columns before the rows, since
    // WriteToolRow fills toolColumns_ cells.
    Layout();
    FillTypes();
    FillMaterials();
    SetUpToolColumns();
    SetUpHolderColumns();
    ReloadLists(true);
    FillAngles(ChosenType());
    SetTexts();
    PlaceAtScreenEdge();

    // Show the first tool as if it had been clicked.
    toolList_->setFocus();
    if (QTreeWidgetItem* first = toolList_->topLevelItem(0)) {
        toolList_->setCurrentItem(first);
        first->setSelected(true);
        toolList_->scrollToItem(first);
    }
    // With an empty list -1 is passed, so no tool counts as selected and mounting asks for one
    // first.
    OnToolClick(toolList_->topLevelItemCount() > 0 ? 0 : -1);
}

CDlgToolMagazine::~CDlgToolMagazine() = default;

const QIcon& CDlgToolMagazine::HolderPicture(int index) const { return holderPictures_.at(index); }

// Places the controls by hand in dialog units. The helpers also note each widget's text key in
// keyed_ or labels_; SetTexts puts the texts in later.
void CDlgToolMagazine::Layout() {
    setFont(TemplateFont());
    const platform::qt::DialogUnits units(font());
    setFixedSize(units.size(528, 311));
    auto place = [&](QWidget* w, int x, int y, int cx, int cy) { w->setGeometry(units.rect(x, y, cx, cy)); };
    auto group = [&](const wchar_t* key, int x, int y, int cx, int cy) {
        auto* box = new QGroupBox(this);
        place(box, x, y, cx, cy);
        // The box is a sibling of the controls inside its outline, not their parent, so it goes to
        // the back to leave them uncovered.
        box->lower();
        keyed_.push_back({box, key});
    };
    // A control with its label to the left of it.
    auto labelled = [&]<class W>(W* control, const char* name, const wchar_t* key, int x, int y, int height) {
        control->setObjectName(QString::fromLatin1(name));
        place(control, x + 52, y, 56, height);
        auto* label = new QLabel(this);
        place(label, x, y + 2, 50, 9);
        labels_.push_back({control, key, label});
        return control;
    };
    auto edit = [&](const char* name, const wchar_t* key, int x, int y) {
        return labelled(new QLineEdit(this), name, key, x, y, 12);
    };
    auto combo = [&](const char* name, const wchar_t* key, int x, int y) {
        return labelled(new QComboBox(this), name, key, x, y, 13);
    };
    auto button = [&](const char* name, const wchar_t* key, int x, int y, void (CDlgToolMagazine::*action)()) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        // Keeps Enter in a field from pressing one of the buttons.
        b->setAutoDefault(false);
        place(b, x, y, 58, 14);
        keyed_.push_back({b, key});
        connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return b;
    };

    group(L"TOOLDLG_TITLE", 7, 4, 338, 172);
    toolList_ = new magazine::ReportList(this);
    toolList_->setObjectName(QStringLiteral("tool_list"));
    place(toolList_, 16, 15, 320, 154);
    group(L"TOOLDLG_TURRET", 395, 4, 127, 172);
    holderList_ = new magazine::ReportList(this);
    holderList_->setObjectName(QStringLiteral("holder_list"));
    place(holderList_, 403, 15, 111, 154);

    group(L"TOOLDLG_TOOL", 7, 180, 230, 124);
    type_ = combo("type", L"TOOLDLG_TYPE", 12, 192);
    toolNumber_ = edit("tool_number", L"TOOLDLG_TOOLNO", 12, 208);
    length_ = edit("length", L"TOOLDLG_LEN", 12, 224);
    width_ = edit("width", L"TOOLDLG_WID", 12, 240);
    diameter_ = edit("diameter", L"TOOLDLG_DIA", 12, 256);
    material_ = combo("material", L"TOOLDLG_MATERIAL", 124, 192);
    feed_ = edit("feed", L"TOOLDLG_FEED", 124, 208);
    speed_ = edit("speed", L"TOOLDLG_RPM", 124, 224);

    group(L"TOOLDLG_INSERT", 241, 180, 150, 124);
    insertLength_ = edit("insert_length", L"TOOLDLG_INSTLEN", 248, 192);
    insertWidth_ = edit("insert_width", L"TOOLDLG_INSTWID", 248, 208);
    // The edit helper has just added this label, so it is the last one. It is kept because its
    // text changes with the tool type.
    insertWidthLabel_ = labels_.back().label;
    thickness_ = edit("thickness", L"TOOLDLG_INSTTHICK", 248, 224);
    angle_ = combo("angle", L"TOOLDLG_INSTANGLE", 248, 240);
    noseRadius_ = edit("nose_radius", L"TOOLDLG_NOSER", 248, 256);
    // Kept in the record but not offered for editing.
    noseRadius_->hide();
    // Again the last label added, so this line must stay right behind the creation of noseRadius_.
    labels_.back().label->hide();

    button("add", L"TOOLDLG_ADD", 398, 182, &CDlgToolMagazine::OnAdd);
    button("modify", L"TOOLDLG_MODIFY", 460, 182, &CDlgToolMagazine::OnModify);
    button("delete", L"TOOLDLG_DEL", 398, 198, &CDlgToolMagazine::OnDelete);
    button("mount", L"TOOLDLG_MOUNT", 460, 198, &CDlgToolMagazine::OnMount);
    button("ready", L"TOOLDLG_READY", 398, 214, &CDlgToolMagazine::OnReady);
    button("remove", L"APP_MENU_REMOVETL", 460, 214, &CDlgToolMagazine::OnRemove);
    button("remove_all", L"TOOLDLG_RMVALL", 398, 230, &CDlgToolMagazine::OnRemoveAll);
    button("ok", L"DLL_UPDATE_OK", 398, 290, &QDialog::accept);
    button("cancel", L"DLL_UPDATE_EXIT", 460, 290, &QDialog::reject);

    toolList_->onClick = [this](int row, QPoint) { OnToolClick(row); };
    toolList_->onRightClick = [this](int row, QPoint at) { OnToolRightClick(row, at); };
    holderList_->onClick = [this](int row, QPoint at) { OnHolderClick(row, at); };
    holderList_->onRightClick = [this](int row, QPoint at) { OnHolderRightClick(row, at); };
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so
    // ShowRecord can set the type without coming back here.
    connect(type_, &QComboBox::activated, this, [this] {
        const int type = ChosenType();
        ApplyType(type);
        // Type 18 has a fixed record, which replaces whatever the fields held.
        if (type == 18) ShowRecord(magazine::EdgeFinderRecord());
    });
}

void CDlgToolMagazine::SetTexts() {
    setWindowTitle(Q(services_->Text(L"TOOLDLG_TITLE")));
    for (const Keyed& k : keyed_) {
        const QString text = Q(services_->Text(k.key));
        if (auto* box = qobject_cast<QGroupBox*>(k.control)) box->setTitle(text);
        if (auto* b = qobject_cast<QPushButton*>(k.control)) b->setText(text);
    }
    for (const Labelled& l : labels_) l.label->setText(Q(services_->Text(l.key)));
    // After the loop, because the key kept with this label is replaced by the one for the chosen
    // type.
    insertWidthLabel_->setText(Q(services_->Text(magazine::InsertWidthLabelKey(ChosenType()))));
}

void CDlgToolMagazine::FillTypes() {
    const int count = services_->TypeCount();
    for (int i = 0; i < count; ++i) {
        const std::wstring name = services_->TypeName(i);
        // Types without a name are left out, so an entry's position can differ from its type; the
        // type travels as item data. If only type 1 has no name, type 2 sits at position 1.
        if (!name.empty()) type_->addItem(Q(name), i);
    }
    type_->setCurrentIndex(type_->count() > 0 ? 0 : -1);
    ApplyType(ChosenType());
}

void CDlgToolMagazine::FillMaterials() {
    // The position in this list is the material number that the record stores.
    for (const std::wstring& name : file_.materials) material_->addItem(Q(name));
    material_->setCurrentIndex(material_->count() > 0 ? 0 : -1);
}

void CDlgToolMagazine::SetUpToolColumns() {
    toolColumns_ = static_cast<int>(file_.columns.size());
    toolList_->setColumnCount(toolColumns_);
    QStringList titles;
    for (const std::wstring& title : file_.columns) titles << Q(title);
    toolList_->setHeaderLabels(titles);
    // At least as wide as its title, so that no title is cut.
    for (int c = 0; c < toolColumns_; ++c)
        toolList_->setColumnWidth(c, std::max(60, toolList_->header()->sectionSizeHint(c)));
}

void CDlgToolMagazine::SetUpHolderColumns() {
    holderList_->setColumnCount(3);
    holderList_->setHeaderLabels(
        {QString(), Q(services_->Text(L"TOOLDLG_TOOLSN")), Q(services_->Text(L"TOOLDLG_TOOLNO"))});
    // Together within the list's width beside its scroll bar: no sideways scrolling.
    holderList_->setColumnWidth(0, 25);
    holderList_->setColumnWidth(1, 50);
    holderList_->setColumnWidth(2, 72);
    holderList_->setIconSize(QSize(16, 16));
}

void CDlgToolMagazine::PlaceAtScreenEdge() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // A box 800 by 500 on a 1920 by 1080 screen at 0, 0 goes to x 1120 and y 290.
    move(area.left() + area.width() - width(), area.top() + static_cast<int>((area.height() - height()) * 0.5));
}

int CDlgToolMagazine::ChosenType() const {
    // With nothing chosen the data is invalid and type 0 is assumed.
    const QVariant data = type_->currentData();
    return data.isValid() ? data.toInt() : 0;
}

void CDlgToolMagazine::WriteToolRow(int row, const TOOL_INFO& record, bool insert) {
    QTreeWidgetItem* item = insert ? nullptr : toolList_->topLevelItem(row);
    if (!item) {
        item = new QTreeWidgetItem();
        // A row past the end goes to the end: row 7 of a list of 3 becomes row 3.
        toolList_->insertTopLevelItem(std::clamp(row, 0, toolList_->topLevelItemCount()), item);
    }
    const auto texts = magazine::ToolRowTexts(record, toolColumns_, services_->TypeName(record.T_TYPE), file_.materials);
    for (int c = 0; c < static_cast<int>(texts.size()) && c < toolColumns_; ++c)
        item->setText(c, Q(texts[static_cast<std::size_t>(c)]));
    toolList_->scrollToItem(item);
}

// With insert both lists are emptied and built anew; without it the existing rows are rewritten in
// place.
void CDlgToolMagazine::ReloadLists(bool insert) {
    if (insert) toolList_->clear();
    const int tools = std::max(services_->ToolCount(), 0);
    for (int i = 0; i < tools; ++i) {
        TOOL_INFO record;
        services_->Tool(i, record);
        WriteToolRow(i, record, insert);
    }
    // Rows of tools the library no longer has would be stale.
    while (toolList_->topLevelItemCount() > tools) delete toolList_->takeTopLevelItem(tools);

    if (insert) holderList_->clear();
    int current = -1;
    for (int i = 0; i < holderCount_; ++i) {
        RefreshHolder(i, insert);
        TOOL_INFO record;
        // If more than one holder reports itself current, the last one is marked.
        if (services_->Holder(i, record)) current = i;
    }
    if (current >= 0) MarkReady(current);
}

void CDlgToolMagazine::RefreshAllHolders() {
    for (int i = 0; i < holderCount_; ++i) RefreshHolder(i, false);
}

void CDlgToolMagazine::RefreshHolder(int holder, bool insert) {
    if (holder < 0 || holder == kNoHolder || holder >= holderCount_) return;
    if (!insert && !holderList_->topLevelItem(holder)) return;
    TOOL_INFO record;
    // The return value says whether this is the current holder; the record's tool number is used
    // either way.
    const bool current = services_->Holder(holder, record);
    QTreeWidgetItem* item = nullptr;
    if (insert) {
        item = new QTreeWidgetItem();
        holderList_->insertTopLevelItem(std::min(holder, holderList_->topLevelItemCount()), item);
        item->setIcon(0, holderPictures_[current ? kReadyPicture : kPlainPicture]);
        item->setData(0, Qt::UserRole, current ? kReadyPicture : kPlainPicture);
        item->setText(1, QString::number(holder + 1));
    } else {
        item = holderList_->topLevelItem(holder);
        // A refresh sets the ready picture but not the plain one; MarkReady resets the holder it
        // marked before.
        if (current)
            SetHolderPicture(holder, kReadyPicture);
        else
            item->setText(2, QString());
    }
    // Tool numbers below 1 leave the cell blank.
    item->setText(2, record.T_TN >= 1 ? QString::number(record.T_TN) : QString());
}

void CDlgToolMagazine::SetHolderPicture(int row, int picture) {
    QTreeWidgetItem* item = holderList_->topLevelItem(row);
    if (!item) return;
    item->setIcon(0, holderPictures_[static_cast<std::size_t>(picture)]);
    item->setData(0, Qt::UserRole, picture);
}

void CDlgToolMagazine::MarkReady(int holder) {
    // The old mark goes first, so marking the same holder again ends with the ready picture. From
    // holder 2 to 5, row 2 turns plain and row 5 ready.
    if (readyHolder_ >= 0) SetHolderPicture(readyHolder_, kPlainPicture);
    TOOL_INFO record;
    // The services are asked again, so the row turns ready only if they confirm it;
    // SetHolderPicture ignores a row that does not exist.
    const bool current = holder >= 0 && holder < holderCount_ && services_->Holder(holder, record);
    SetHolderPicture(holder, current ? kReadyPicture : kPlainPicture);
    readyHolder_ = holder;
}

void CDlgToolMagazine::ApplyType(int type) {
    const magazine::FieldEnabling on = magazine::EnablingForType(type);
    length_->setEnabled(on.length);
    width_->setEnabled(on.width);
    insertWidth_->setEnabled(on.width);
    thickness_->setEnabled(on.width);
    diameter_->setEnabled(on.diameter);
    insertLength_->setEnabled(on.insertLength);
    angle_->setEnabled(on.angle);
    noseRadius_->setEnabled(on.noseRadius);
    // For a type without an angle the old entries stay, but the box is disabled.
    if (on.angle) FillAngles(type);
    insertWidthLabel_->setText(Q(services_->Text(magazine::InsertWidthLabelKey(type))));
}

void CDlgToolMagazine::FillAngles(int type) {
    // Clearing loses the earlier choice; the first entry is chosen instead, or none if the section
    // is empty.
    angle_->clear();
    for (const std::wstring& entry : file_.Angles(magazine::AngleListSection(type))) angle_->addItem(Q(entry));
    angle_->setCurrentIndex(angle_->count() > 0 ? 0 : -1);
}

void CDlgToolMagazine::ShowRecord(const TOOL_INFO& record) {
    const magazine::ToolFields f = magazine::FieldsFromRecord(record);
    toolNumber_->setText(Q(f.toolNumber));
    length_->setText(Q(f.length));
    width_->setText(Q(f.width));
    diameter_->setText(Q(f.diameter));
    insertLength_->setText(Q(f.insertLength));
    insertWidth_->setText(Q(f.insertWidth));
    thickness_->setText(Q(f.thickness));
    noseRadius_->setText(Q(f.noseRadius));
    feed_->setText(Q(f.feed));
    speed_->setText(Q(f.speed));
    // A material number past the list leaves the box blank; RecordFromFields would read that back
    // as 0.
    material_->setCurrentIndex(record.T_Material < material_->count() ? record.T_Material : -1);
    const int typeEntry = type_->findData(static_cast<int>(record.T_TYPE));
    // A type missing from the list falls back to the first entry, and the fields are then enabled
    // for that entry.
    type_->setCurrentIndex(typeEntry >= 0 ? typeEntry : (type_->count() > 0 ? 0 : -1));
    // The type refills the angle list; the record's angle is chosen after.
    ApplyType(ChosenType());
    std::vector<std::wstring> angles;
    for (int i = 0; i < angle_->count(); ++i) angles.push_back(W(angle_->itemText(i)));
    angle_->setCurrentIndex(magazine::AngleEntryIndex(record.T_INSERT_R, angles));
}

// Collects the texts as typed, disabled fields included; magazine::RecordFromFields turns them
// into the record.
TOOL_INFO CDlgToolMagazine::RecordFromFields() const {
    magazine::ToolFields f;
    f.type = ChosenType();
    // No material chosen, index -1, is stored as material 0.
    f.material = std::max(material_->currentIndex(), 0);
    f.angle = angle_->currentIndex() >= 0 ? W(angle_->currentText()) : std::wstring();
    f.toolNumber = W(toolNumber_->text());
    f.length = W(length_->text());
    f.width = W(width_->text());
    f.diameter = W(diameter_->text());
    f.insertLength = W(insertLength_->text());
    f.insertWidth = W(insertWidth_->text());
    f.thickness = W(thickness_->text());
    f.noseRadius = W(noseRadius_->text());
    f.feed = W(feed_->text());
    f.speed = W(speed_->text());
    return magazine::RecordFromFields(f);
}

void CDlgToolMagazine::OnAdd() {
    const TOOL_INFO record = RecordFromFields();
    if (!services_->AppendTool(record)) return;
    // The library is taken to append at the end: with 5 tools after the call the new row is 4.
    const int row = services_->ToolCount() - 1;
    if (row < 0) return;
    WriteToolRow(row, record, true);
    QTreeWidgetItem* item = toolList_->topLevelItem(std::min(row, toolList_->topLevelItemCount() - 1));
    toolList_->clearSelection();
    toolList_->setCurrentItem(item);
    item->setSelected(true);
}

void CDlgToolMagazine::OnModify() {
    const TOOL_INFO record = RecordFromFields();
    if (services_->ModifyTool(selectedTool_, record)) WriteToolRow(selectedTool_, record, false);
    // The holder rows show tool numbers, which the change may have altered for a mounted tool.
    RefreshAllHolders();
}

void CDlgToolMagazine::OnDelete() {
    if (!services_->DeleteTool(selectedTool_)) return;
    // takeTopLevelItem gives up ownership, so the item is deleted here. The rows behind it move
    // up: after deleting row 2 the former row 3 is row 2.
    delete toolList_->takeTopLevelItem(selectedTool_);
    RefreshAllHolders();
    // Otherwise the stored index would now mean the next tool.
    selectedTool_ = -1;
}

void CDlgToolMagazine::OnMount() {
    // Found by the object name given in Layout; the two names must stay the same.
    const QPushButton* mount = findChild<QPushButton*>(QStringLiteral("mount"));
    PopUpHolderMenu(mount->mapToGlobal(mount->rect().bottomLeft()));
}

void CDlgToolMagazine::PopUpHolderMenu(QPoint screenAt) {
    QMenu menu(this);
    const std::wstring holderLabel = services_->Text(L"TOOLDLG_TOOLSN");
    const std::wstring toolLabel = services_->Text(L"TOOLDLG_TOOLNO");
    for (int i = 0; i < holderCount_; ++i) {
        TOOL_INFO record;
        services_->Holder(i, record);
        const auto entry = magazine::HolderEntry(i, record.T_TN, holderLabel, toolLabel);
        QAction* action = menu.addAction(Q(entry.text));
        action->setData(entry.command);
        action->setCheckable(entry.checked);
        action->setChecked(entry.checked);
    }
    activateWindow();
    raise();
    if (const QAction* chosen = runMenu(menu, screenAt)) OnHolderCommand(chosen->data().toInt());
}

void CDlgToolMagazine::OnHolderCommand(int command) {
    // The first holder command gives holder 0; ids outside the holders are ignored.
    const int holder = command - magazine::kFirstHolderCommand;
    if (holder < 0 || holder >= holderCount_) return;
    if (selectedTool_ < 0) {
        showMessage(Q(services_->Text(L"TOOLDLG_SELTOOL")));
        return;
    }
    // Mount counts holders from 1, so holder index 3 is sent as 4.
    if (!services_->Mount(selectedTool_, holder + 1, true)) return;
    TOOL_INFO record;
    // Read back from the library, because the fields may hold edits that were not stored.
    services_->Tool(selectedTool_, record);
    if (QTreeWidgetItem* item = holderList_->topLevelItem(holder)) item->setText(2, QString::number(record.T_TN));
}

void CDlgToolMagazine::OnReady() {
    if (services_->Ready(selectedHolder_)) MarkReady(selectedHolder_);
}

void CDlgToolMagazine::OnRemove() {
    if (services_->Remove(selectedHolder_)) RefreshHolder(selectedHolder_, false);
}

void CDlgToolMagazine::OnRemoveAll() {
    // One check for the whole magazine, so that a refusal is one message.
    if (!services_->ReadyForRemoveAll()) return;
    // A holder whose tool is not removed keeps its number, since each row is read again from the
    // services.
    for (int i = 0; i < holderCount_; ++i) {
        services_->Remove(i);
        RefreshHolder(i, false);
    }
}

void CDlgToolMagazine::OnToolClick(int row) {
    // A click on no row, -1, drops the selection but leaves the fields as they were.
    selectedTool_ = row;
    if (row < 0) return;
    TOOL_INFO record;
    services_->Tool(row, record);
    ShowRecord(record);
}

void CDlgToolMagazine::OnToolRightClick(int row, QPoint screenAt) {
    // Selects the tool first, because the menu's command mounts the selected tool.
    OnToolClick(row);
    if (row >= 0) PopUpHolderMenu(screenAt);
}

void CDlgToolMagazine::OnHolderClick(int row, QPoint at) {
    selectedHolder_ = row;
    // A click on the picture makes the holder ready; anywhere else it only selects.
    if (row >= 0 && holderList_->PictureRect(row).contains(at)) OnReady();
}

void CDlgToolMagazine::OnHolderRightClick(int row, QPoint screenAt) {
    selectedHolder_ = row;
    QMenu menu(this);
    QAction* remove = menu.addAction(Q(services_->Text(L"APP_MENU_REMOVETL")));
    QAction* removeAll = menu.addAction(Q(services_->Text(L"APP_MENU_REMOVEALLTL")));
    QAction* ready = menu.addAction(Q(services_->Text(L"TOOLDLG_READY")));
    const QAction* chosen = runMenu(menu, screenAt);
    if (chosen == remove) OnRemove();
    if (chosen == removeAll) OnRemoveAll();
    if (chosen == ready) OnReady();
}
