#pragma once
// CDlgToolMagazine: the modeless dialog for the tool library and the
// magazine. Left, the library's tools and one tool's parameters; right, the
// magazine's holders with their tools, the holder at the change position
// marked with a green dot. Every change goes to the controller at once; the
// dialog keeps nothing of its own. GUI thread only.
#include "magazine/magazine_services.h"
#include "magazine/report_list.h"
#include "magazine/tool_list_file.h"

#include <QDialog>
#include <QIcon>
#include <QPoint>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class CDlgToolMagazine : public QDialog {
public:
    CDlgToolMagazine(std::unique_ptr<magazine::MagazineServices> services, QWidget* parent);
    ~CDlgToolMagazine() override;

    // Rewrites (insert false) or inserts (insert true) every tool and holder
    // row; the last holder the controller reports current becomes the ready
    // row.
    void ReloadLists(bool insert);
    void RefreshAllHolders();
    // Nothing for a holder outside the magazine.
    void RefreshHolder(int holder, bool insert);

    // The buttons and menu commands (holder commands are 6000 + index).
    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnMount();
    void OnReady();
    void OnRemove();
    void OnRemoveAll();
    void OnHolderCommand(int command);

    int SelectedTool() const { return selectedTool_; }
    int SelectedHolder() const { return selectedHolder_; }
    int ReadyHolder() const { return readyHolder_; }

    // How a pop-up menu is run and a message shown; tests replace them.
    // The runner returns the chosen action or null.
    std::function<QAction*(QMenu& menu, QPoint screenAt)> runMenu;
    std::function<void(const QString& text)> showMessage;

    // The pictures of the holder rows: 0 the green dot, 1 blank.
    const QIcon& HolderPicture(int index) const;

private:
    void Layout();
    void SetTexts();
    void FillTypes();
    void FillMaterials();
    void SetUpToolColumns();
    void SetUpHolderColumns();
    void PlaceAtScreenEdge();

    void WriteToolRow(int row, const TOOL_INFO& record, bool insert);
    void ShowRecord(const TOOL_INFO& record);
    TOOL_INFO RecordFromFields() const;
    void ApplyType(int type);
    void FillAngles(int type);
    void MarkReady(int holder);
    void SetHolderPicture(int row, int picture);
    int ChosenType() const;

    void OnToolClick(int row);
    void OnToolRightClick(int row, QPoint screenAt);
    void OnHolderClick(int row, QPoint at);
    void OnHolderRightClick(int row, QPoint screenAt);
    void PopUpHolderMenu(QPoint screenAt);

    std::unique_ptr<magazine::MagazineServices> services_;
    magazine::ToolListFile file_;
    int holderCount_ = 0;
    int selectedTool_ = -1;
    int selectedHolder_ = -1;
    int readyHolder_ = -1;
    int toolColumns_ = 0;
    std::vector<QIcon> holderPictures_;

    magazine::ReportList* toolList_ = nullptr;
    magazine::ReportList* holderList_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* angle_ = nullptr;
    QComboBox* material_ = nullptr;
    QLineEdit* toolNumber_ = nullptr;
    QLineEdit* length_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* diameter_ = nullptr;
    QLineEdit* insertLength_ = nullptr;
    QLineEdit* insertWidth_ = nullptr;
    QLineEdit* thickness_ = nullptr;
    QLineEdit* noseRadius_ = nullptr;
    QLineEdit* feed_ = nullptr;
    QLineEdit* speed_ = nullptr;
    QLabel* insertWidthLabel_ = nullptr;

    struct Labelled {
        QWidget* control;
        const wchar_t* key;
        QLabel* label;
    };
    std::vector<Labelled> labels_;
    struct Keyed {
        QWidget* control;
        const wchar_t* key;
    };
    std::vector<Keyed> keyed_;  // group boxes and buttons
};
