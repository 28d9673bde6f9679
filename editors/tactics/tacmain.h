// shapeforge's one window: the pitch with the eleven players of the chosen
// play mode and sector, picked and dragged with the mouse; the play mode and
// sector lists; the grid of opposite numbers; the tactics file commands.
// The model and the file are the game's (game/match/tactics.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <QWidget>

#include "game/match/tactics.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QTableWidget;
class QToolButton;

// A fixed-size picture that hands its mouse events on in picture pixels.
// While a button is held the moves keep coming, also from outside the
// picture.
class TImage : public QWidget {
  Q_OBJECT

 public:
  TImage(QWidget* parent, int width, int height);

  QImage Picture;
  std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;
  std::function<void(int x, int y)> OnMouseMove;
  std::function<void(Qt::MouseButton button, int x, int y)> OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// A common file dialog: its filter ("Tactics File|*.tac"), the extension
// given to a name typed without one, and the file last chosen, which the
// next run offers again.
struct TFileDialog {
  QString Filter;
  QString DefaultExt;
  QString FileName;
  bool Save = false;
};

class Tmain : public QMainWindow {
  Q_OBJECT

 public:
  explicit Tmain(QWidget* parent = nullptr);
  ~Tmain() override;

  // The tactics being edited and the selection; one window, one model.
  TTacticsEditor Tactics;
  TFileDialog OpenDialog1, SaveDialog1;

  // Redraws the pitch picture: the background with its sector grid, the
  // outline of the current sector, the numbered players.
  void DrawTactics();
  // Refills the grid of opposite numbers from the clone table.
  void FillCloneGrid();

  // The window's events (picture pixels for the mouse).
  void tacMouseDown(Qt::MouseButton button, int X, int Y);
  void tacMouseMove(int X, int Y);
  void tacMouseUp();
  void cbModeChange();
  void cbSectorChange();
  void chkEnabledClick();
  void grdcloneSetEditText(int Row, const QString& Value);
  void FormKeyDown(int Key);
  void New1Click();
  void Open1Click();
  void Save1Click();
  void SaveAs1Click();
  void Exit1Click();

 protected:
  // Runs a file dialog; the chosen file's full path, nothing on cancel.
  virtual std::optional<QString> Execute(TFileDialog& dialog);

  void showEvent(QShowEvent* event) override;
  // Sees every key meant for this window before the control that has the
  // focus, and lets it pass.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  // Makes a path from a dialog the current file.
  void UseFile(const QString& path);

  QWidget* central_ = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* File1 = nullptr;
  QAction* New1 = nullptr;
  QAction* Open1 = nullptr;
  QAction* Save1 = nullptr;
  QAction* SaveAs1 = nullptr;
  QAction* Exit1 = nullptr;
  QToolButton* btNew = nullptr;
  QToolButton* btOpen = nullptr;
  QToolButton* btSave = nullptr;
  QFrame* Panel1 = nullptr;
  TImage* tac = nullptr;
  TImage* bak = nullptr;
  QGroupBox* grpSettings = nullptr;
  QLabel* lblPlaymode = nullptr;
  QComboBox* cbMode = nullptr;
  QLabel* lblSector = nullptr;
  QComboBox* cbSector = nullptr;
  QLabel* lblCurPlayer = nullptr;
  QGroupBox* grpCloning = nullptr;
  QCheckBox* chkEnabled = nullptr;
  QTableWidget* grdclone = nullptr;
  QLabel* lblhint = nullptr;
  QLabel* lblX = nullptr;
  QLabel* lblY = nullptr;
};

// Template with its first "#" replaced by Text (at most 255 characters); a
// template without "#" gives Text followed by the template.
QString FormatTitle(const QString& Template, const QString& Text);
// Text without any "&".
QString StripAmpersands(const QString& Text);

// The editor's look: the classic grey style of its time.
void UseClassicStyle();

// The pitch as the picture shows it before the sector grid goes on: striped
// grass and white markings, the side's own goal at the top.
QImage PitchPicture();
