// Every key pressed in the main window goes to the key sink and triggers
// nothing else; a dialog keeps its keys.
#include "frame_fixture.h"

#include "view/dravensk_view.h"

#include <engine/render_window.h>

#include <QAction>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
const Key kKeys[] = {{Qt::Key_A, Qt::NoModifier},
                     {Qt::Key_F1, Qt::NoModifier},
                     {Qt::Key_Q, Qt::ControlModifier},
                     {Qt::Key_S, Qt::ControlModifier},
                     {Qt::Key_Escape, Qt::NoModifier}};

class keys_filter : public shell_test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The modifier keys themselves reach the sink too; the test follows the others.
        frame->SetKeySink([this](const QKeyEvent& event) {
            if (event.key() != Qt::Key_Control) sunk.emplace_back(event.key(), event.modifiers());
        });
        // Shortcuts that would fire were the keys not taken.
        for (const Key& key : kKeys) {
            auto* action = new QAction(frame.get());
            action->setShortcut(QKeySequence(key.modifiers | key.key));
            action->setShortcutContext(Qt::ApplicationShortcut);
            QObject::connect(action, &QAction::triggered, [this] { ++fired; });
            frame->addAction(action);
        }
    }
    std::vector<std::pair<int, Qt::KeyboardModifiers>> sunk;
    int fired = 0;
};

}  // namespace

TEST_F(keys_filter, MainWindowKeysReachTheSinkAndNoShortcut) {
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    for (const Key& key : kKeys) QTest::keyClick(frame->windowHandle(), key.key, key.modifiers);
    ASSERT_EQ(sunk.size(), std::size(kKeys));
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        EXPECT_EQ(sunk[i].first, kKeys[i].key);
        EXPECT_EQ(sunk[i].second, kKeys[i].modifiers);
    }
    EXPECT_EQ(fired, 0);

    // The 3D view is a window of its own inside the frame: its keys too.
    sunk.clear();
    QWindow* view = ShownViewWindow();
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_F1);
    EXPECT_EQ(sunk, (std::vector<std::pair<int, Qt::KeyboardModifiers>>{{Qt::Key_F1, Qt::NoModifier}}));
}

TEST_F(keys_filter, FileDialogKeepsItsKeys) {
    frame->show();
    QFileDialog dialog(frame.get());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    for (const Key& key : kKeys) {
        if (!dialog.isVisible()) dialog.show();
        QTest::keyClick(dialog.windowHandle(), key.key, key.modifiers);
    }
    EXPECT_TRUE(sunk.empty());
    // The typed letter reached the dialog's file name.
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(fileName, nullptr);
    EXPECT_TRUE(fileName->text().contains(QLatin1Char('a'))) << fileName->text().toStdString();
}
