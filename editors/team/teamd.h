// Unit teamd: the team editor. One teamset lives in the game's Teams and
// TeamCount (game/manager/manager.h); the operations below read, tidy, merge, sort
// and write it, and the main window Tteamfrm shows one team of it at a time.
//
// The editor uses slots 0..255 of Teams. A slot is free when its name is
// exactly "empty"; after every compaction the teams stand in slots
// 0..TeamCount-1 and the rest are free. Free slots never reach a file.
#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/manager/manager.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QMenu;
class QMenuBar;
class QToolButton;

// ---- The teamset

inline constexpr int32_t EditorTeamSlots = 256;
// Bytes read of a teamset file at most: 257 records, the last of which
// lands in slot 256 and is never looked at.
inline constexpr int32_t TeamsetFileLimit = TeamSlots * static_cast<int32_t>(sizeof(TTeamRecord));

// The team that Copy Team took; it stays across file loads.
extern TTeamRecord TeamClipboard;

// True when the team's name is exactly "empty".
bool TeamSlotFree(const TTeamRecord& team);
// Makes a slot free: the name "empty", players "player1".."player16" with the
// default colours and ratings; every other byte keeps its value.
void ResetTeamSlot(int32_t Slot);
// The new team of New and Add Team: the name "newteam" and the players of a
// freed slot; every other byte keeps its value.
void PutNewTeam(int32_t Slot);
// Kit styles of one-coloured shirts put back to "Normal", the teams moved to
// the front in their order, TeamCount counted, the tail freed.
void CompactTeams();
// Gives the players of old teamsets (one rating in five places) ratings of
// their own.
void UpgradeOldRatings();
// The GamePalette index nearest a colour; of equal distances the lowest.
uint8_t NearestPaletteColour(int32_t red, int32_t green, int32_t blue);
uint8_t Nearest15BitColour(uint16_t Colour);
// The mean of the sixteen player values to one decimal place.
double TeamRating(int32_t Slot);
// A rating or an average as the window shows it: at most 15 significant
// digits, no trailing zeros ("72.5", "73").
std::string RatingText(double value);
// A rating edit's text as a number: an empty text, or one that is not a
// whole number, reads 0.
int32_t TextToRating(std::string_view Text);
// Value / 100 rounded, a half to the even neighbour, then kept to 50..99.
int32_t ScaleRating(int32_t Value);

// The data half of loading: every slot zeroed, the file read (a missing file
// leaves the set empty), the names unpacked and capitalised, old ratings
// upgraded and placeholder teams freed. TeamCount is not set.
void ReadTeamsetFile(const std::string& FileName);
// Compacts the set and writes its teams in one block (a set of none writes
// an empty file). Nothing is reported.
void WriteTeamsetFile(const std::string& FileName);
// Puts the teams now in Teams (a file just read) into the free slots of
// kept, in order; teams that find no free slot are dropped. Then Teams :=
// kept, all 257 slots.
void MergeTeamsInto(const TTeamRecord* kept);

// Exchange sorts of slots 0..TeamCount-1; equal teams keep their order.
void SortTeamsByName();     // the 21 name bytes, unsigned
void SortTeamsByCountry();  // country, then name
void SortTeamsByRating();   // TeamRating, highest first

void CopyTeam(int32_t Slot);
void PasteTeam(int32_t Slot);
void PastePlayerNames(int32_t Slot);
void PastePlayerRatings(int32_t Slot);

// Template with its first "#" replaced by Text; without "#", Text followed
// by the template. At most 255 characters.
std::string FormatTitle(std::string_view Template, std::string_view Text);
std::string StripAmpersands(std::string_view Text);
// A path's last component ("\" and "/" both separate).
std::string FileNameOnly(std::string_view path);

inline constexpr const char* TitleWithFile = "Quorvel - Team Editor [ # ]";
inline constexpr const char* TitleWithoutFile = "Quorvel - Team Editor";

// ---- Controls of the window

// An edit whose typing limit, like the class library's, holds only for what
// is typed or pasted: a text the program puts in may be longer.
class TEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TEdit(QWidget* parent);
  // 0: no limit.
  void SetMaxLength(int length);
  int MaxLength() const { return maxLength_; }
  // The length of the text as it stood after its last change.
  int ShownLength() const { return shownLength_; }
  void SetColour(const QColor& colour);
  QColor Colour() const;
  // The text as it is kept in the records (one byte per character).
  std::string Bytes() const;
  void SetBytes(std::string_view text);

  int Tag = 0;

 private:
  int maxLength_ = 0;
  int shownLength_ = 0;
};

// A panel or label: a caption on a background colour, a Tag, and the mouse
// events the window reacts to.
class TPanel : public QLabel {
  Q_OBJECT

 public:
  explicit TPanel(QWidget* parent, bool framed);
  void SetColour(const QColor& colour);
  QColor Colour() const;

  int Tag = 0;

 signals:
  void MouseDown(TPanel* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift);
  void Click(TPanel* sender);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

// A picture box holding a bitmap of its own size.
class TImage : public QLabel {
  Q_OBJECT

 public:
  TImage(QWidget* parent, int width, int height);
  // Shows the bitmap as it is now.
  void Refresh();

  QImage Bitmap;
};

// The open and save dialogs. FileName is remembered between runs; the
// program uses the save dialog's as the teamset's current file name.
class TFileDialog {
 public:
  enum class Kind : uint8_t { Open, Save };
  explicit TFileDialog(Kind kind) : kind_(kind) {}
  // True when a file was chosen; FileName is then its path.
  bool Execute(QWidget* parent);

  QString FileName;
  QString Filter = "Teams Files|*.tdt";
  QString DefaultExt = "tdt";
  // When set, runs instead of the system dialog (tests): the chosen path,
  // or nothing for Cancel.
  std::function<std::optional<QString>(const TFileDialog&)> Script;

 private:
  Kind kind_;
};

// The colour dialog: opens on Color and leaves the choice there.
class TColorDialog {
 public:
  bool Execute(QWidget* parent);

  QColor Color;
  std::function<std::optional<QColor>(const TColorDialog&)> Script;
};

// ---- The main window

// Columns of the player grid.
enum GridColumn : int {
  GridName = 0,
  GridKeeping = 1,
  GridControl = 2,
  GridSpeed = 3,
  GridStamina = 4,
  GridShooting = 5,
  GridPassing = 6,
  GridTackling = 7,
  GridHair = 8,
  GridSkin = 9,
  GridTotal = 10,
  GridRowNumber = 11,
};
inline constexpr int GridRows = 16;
inline constexpr int GridColumns = 12;

// The slot the form shows; -1 from RefreshTeamList until the next ShowTeam.
extern int32_t CurrentTeam;
// Set while ShowTeam fills the form.
extern bool FillingForm;
// The row marked by a first click on a row number; -1 when none.
extern int32_t SwapRow;

class Tteamfrm : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window, starts the graphics and palettes and reads
  // "default.tdt" from the current folder.
  explicit Tteamfrm(QWidget* parent = nullptr);
  ~Tteamfrm() override;

  // Reads a teamset into Teams and sets the window title.
  void LoadTeamsetFile(const QString& FileName);
  // Stores the form, compacts, writes the teams.
  void SaveTeamsetFile(const QString& FileName);
  void RefreshTeamList();
  void StoreTeamFromForm(int32_t Slot);
  void ShowTeam(int32_t Slot);
  void UpdateRatingTotals();
  // Stores the form and redraws both kit previews of the selected team.
  void DrawKitPreviews();

  // Handlers.
  void cbTeamsChange();
  void teamnameKeyPress();
  void teamnameChange();
  void ratingChange(TEdit* Sender);
  void lblKeepingMouseDown(TPanel* Sender, Qt::MouseButton Button);
  void lblSumTotalMouseDown(TPanel* Sender, Qt::MouseButton Button);
  void lblSwapClick(TPanel* Sender);
  void lblMouseDown(TPanel* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
  void cbStyleChange();
  void New1Click();
  void Open1Click();
  void Save1Click();
  void SaveAs1Click();
  void AddTeamset1Click();
  void Sort1Click();
  void SortbyCountry1Click();
  void SortbyRating1Click();
  void addteam1Click();
  void Deleteteam1Click();
  void Copyteam1Click();
  void Paste1Click();
  void PastePlayerNames1Click();
  void PastePlayerRatings1Click();

  TEdit* NameEdit(int row) const;
  // column GridKeeping .. GridTackling
  TEdit* RatingEdit(int row, int column) const;
  TPanel* GridPanel(int row, int column) const;

  QWidget* GridControls[GridRows][GridColumns] = {};

  QToolButton *btNew, *btOpen, *btSave, *btaddteam, *btdelteam;
  QGroupBox* grpTeam;
  QComboBox* cbTeams;
  TEdit* teamname;
  TEdit* shortname;
  QLabel* lblShortName;
  QComboBox* cbTactics;
  QLabel* lblCountry;
  QComboBox* cbCountry;
  QGroupBox* grpKits;
  QLabel *lblHome, *lblAway, *lblArms, *lblShirt, *lblShorts, *lblSocks;
  QComboBox* cbStyle;
  QComboBox* cbawaystyle;
  TImage* shirthome;
  TImage* shirtaway;
  TPanel *lbArms, *lbShirt, *lbShorts, *lbSocks, *lbAArms, *lbAShirt, *lbAshorts, *lbASocks;
  QGroupBox* grpplayers;
  QLabel *lblName, *lblHair, *lblSkin;
  TPanel *lblKeeping, *lblSpeed, *lblControl, *lblTackling, *lblPassing, *lblShooting,
      *lblStamina, *lblTotal;
  TPanel *lblSumKeeping, *lblSumSpeed, *lblSumSkill, *lblsumtackling, *lblSumPassing,
      *lblSumShooting, *lblSumStamina, *lblSumTotal;
  QFrame* Panel1;
  QLabel* lblhint;
  QMenuBar* b;
  QMenu *File1, *Team1;
  QAction *New1, *Open1, *Save1, *SaveAs1, *AddTeamset1, *Sort1, *SortbyCountry1,
      *SortbyRating1, *Exit1;
  QAction *addteam1, *Deleteteam1, *Copyteam1, *Paste1, *PastePlayerNames1, *PastePlayerRatings1;
  TColorDialog cold;
  TFileDialog opend{TFileDialog::Kind::Open};
  TFileDialog saved{TFileDialog::Kind::Save};
  // The question before a team is deleted: true for Yes. Tests may replace
  // it.
  std::function<bool(const QString& caption, const QString& text)> AskYesNo;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  void BuildTeamControls(QWidget* client);
  void BuildKitControls(QWidget* client);
  void BuildPlayerControls(QWidget* client);
  void BuildPlayerGrid();
  void SetCaptions();
  void FormClose();
  // The index of the team list's selection when it names a team; -1 when not.
  int32_t SelectedTeam() const;
  bool ShowsTeam() const;
  void ScaleColumn(int column, int32_t factor);
  void EnableAddDelete();
  void SetFileTitle(const QString& FileName);
  void StartGraphics();

  bool centred_ = false;
};

extern Tteamfrm* teamfrm;
