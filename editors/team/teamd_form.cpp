// The team editor's main window at work: the moves of data between the form
// and the teamset, the totals and averages, and the handlers of the menu,
// the buttons and the grid.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "editors/team/clr.h"
#include "editors/team/teamd.h"
#include "engine/krx.h"
#include "game/shell/shell.h"

// Keeps the form's controls and the records in Teams in step: StoreTeamFromForm writes the
// controls into a record and ShowTeam fills them from one. The usual path of an editing handler is
// to store the shown team, change Teams, then call ShowTeam, or RefreshTeamList when teams moved
// or their number changed. CurrentTeam says which slot the controls belong to, so a store has to
// reach that slot before another team is shown. Storing is also what renews a team's line in the
// list.
int32_t CurrentTeam = -1;
// Keeps ratingChange from calling UpdateRatingTotals while ShowTeam is at work. That call stores
// the form, and CurrentTeam already names the new team, so rows not filled yet would put the
// previous team's players into it.
bool FillingForm = false;
int32_t SwapRow = -1;

namespace {

const QColor WindowColour = QColor(255, 255, 255);
const QColor FaceColour = QColor(212, 208, 200);

QColor Grey(int32_t level) {
  level = std::clamp(level, 0, 255);
  return QColor(level, level, level);
}

// The grey shade of a rating: a rating of 50 or less shows mid grey, 100 and
// more white.
QColor RatingColour(int32_t Value) { return Grey(std::max(Value, 50) * 255 / 100); }
QColor RatingColourF(double Value) {
  return Grey(static_cast<int32_t>(std::nearbyint(std::max(Value, 50.0) * 255.0 * 0.01)));
}

QString FromBytes(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A text into a record's field: at most the field's size less one, then a
// zero; the bytes after the zero keep theirs.
template <size_t N>
void PutField(char (&field)[N], const std::string& text) {
  const size_t length = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), length);
  field[length] = 0;
}

// The player's seven ratings by grid column.
template <typename Player>
auto& Rating(Player& player, int column) {
  // Returns a reference, so callers can assign through it. A column that is not listed falls
  // through to Tackling; pass only GridKeeping to GridTackling.
  switch (column) {
    case GridKeeping: return player.Keeping;
    case GridControl: return player.Control;
    case GridSpeed: return player.Speed;
    case GridStamina: return player.Stamina;
    case GridShooting: return player.Shooting;
    case GridPassing: return player.Passing;
    default: return player.Tackling;
  }
}

// The grid column of a header's or average panel's Tag 0..6.
constexpr int TagColumns[7] = {GridKeeping, GridSpeed,    GridControl, GridTackling,
                               GridPassing, GridShooting, GridStamina};

// Must give the same result as PlayerValue in teamd_data.cpp, or the totals in the grid would no
// longer match the rating in the team list. The division drops the fraction: six ratings adding up
// to 445 give 74.
int32_t PlayerValue(const TPlayerRecord& p, int32_t r) {
  if (r == 0 || r == 12) return (p.Keeping + p.Speed) / 2;
  return (p.Speed + p.Control + p.Tackling + p.Passing + p.Shooting + p.Stamina) / 6;
}

// A column's average, cut to one decimal place.
double Average(int32_t sum) { return static_cast<double>(sum * 10 / 16) / 10.0; }

QString ListEntry(int32_t slot) {
  return FromBytes(FieldText(Teams[slot].Name)) + " [" + QString::fromStdString(RatingText(TeamRating(slot))) + "]";
}

// The hourglass for the length of a command.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// ---- Moving data between the form and the teamset

int32_t Tteamfrm::SelectedTeam() const {
  const int32_t index = cbTeams->currentIndex();
  return index >= 0 && index < TeamCount ? index : -1;
}

bool Tteamfrm::ShowsTeam() const { return CurrentTeam >= 0 && CurrentTeam < TeamCount; }

namespace {
// The game keeps 255 teams in play: a team added past them would never be
// seen there.
bool RoomForAnotherTeam() { return TeamCount < MaxTeams; }
}  // namespace

void Tteamfrm::EnableAddDelete() {
  const bool canAdd = RoomForAnotherTeam();
  const bool canDelete = TeamCount > 1;
  addteam1->setEnabled(canAdd);
  btaddteam->setEnabled(canAdd);
  Deleteteam1->setEnabled(canDelete);
  btdelteam->setEnabled(canDelete);
}

void Tteamfrm::RefreshTeamList() {
  CompactTeams();
  EnableAddDelete();
  cbTeams->clear();
  for (int32_t i = 0; i < TeamCount; ++i) cbTeams->addItem(ListEntry(i));
  // The controls still hold the former team, while its slot may now hold another or none. With -1
  // a store does nothing until ShowTeam sets CurrentTeam again, so input that matters must be
  // stored before this method is called.
  CurrentTeam = -1;
  cbTeams->setCurrentIndex(TeamCount > 0 ? 0 : -1);
  ShowTeam(0);
}

void Tteamfrm::StoreTeamFromForm(int32_t Slot) {
  // Covers CurrentTeam at -1. Nothing here checks that the controls belong to Slot; the callers
  // see to it by passing CurrentTeam.
  if (Slot < 0 || Slot >= TeamCount) return;
  TTeamRecord& team = Teams[Slot];
  for (int r = 0; r < GridRows; ++r) {
    TPlayerRecord& player = team.Players[r];
    PutField(player.Name, NameEdit(r)->Bytes());
    for (int column = GridKeeping; column <= GridTackling; ++column)
      Rating(player, column) = static_cast<uint8_t>(TextToRating(RatingEdit(r, column)->Bytes()));
    player.Hair = static_cast<uint8_t>(GridPanel(r, GridHair)->Tag);
    player.Skin = static_cast<uint8_t>(GridPanel(r, GridSkin)->Tag);
  }
  // A name of exactly "empty" typed into the form frees the team at the next compaction.
  PutField(team.Name, teamname->Bytes());
  PutField(team.ShortName, shortname->Bytes());
  cbTeams->setItemText(Slot, ListEntry(Slot));
  team.HomeShirt = static_cast<uint8_t>(lbShirt->Tag);
  team.HomeShorts = static_cast<uint8_t>(lbShorts->Tag);
  team.HomeArms = static_cast<uint8_t>(lbArms->Tag);
  team.HomeSocks = static_cast<uint8_t>(lbSocks->Tag);
  team.AwayShirt = static_cast<uint8_t>(lbAShirt->Tag);
  team.AwayShorts = static_cast<uint8_t>(lbAshorts->Tag);
  team.AwayArms = static_cast<uint8_t>(lbAArms->Tag);
  team.AwaySocks = static_cast<uint8_t>(lbASocks->Tag);
  // A list without a selection (a style, country or tactics name the lists
  // do not hold) leaves the team's byte or name as it was.
  if (cbStyle->currentIndex() >= 0) team.HomeKitStyle = static_cast<uint8_t>(cbStyle->currentIndex());
  if (cbawaystyle->currentIndex() >= 0) team.AwayKitStyle = static_cast<uint8_t>(cbawaystyle->currentIndex());
  if (cbTactics->currentIndex() >= 0) {
    const QByteArray tactics = cbTactics->currentText().toLatin1();
    PutField(team.TacticsName, std::string(tactics.constData(), static_cast<size_t>(tactics.size())));
  }
  if (cbCountry->currentIndex() >= 0) team.Country = static_cast<uint8_t>(cbCountry->currentIndex());
}

void Tteamfrm::ShowTeam(int32_t Slot) {
  if (Slot < 0 || Slot >= TeamCount) return;
  const TTeamRecord& team = Teams[Slot];
  SwapRow = -1;
  FillingForm = true;
  grpTeam->setTitle(QString("Team Info (%1/%2)").arg(Slot + 1).arg(TeamCount));
  teamname->SetBytes(FieldText(team.Name));
  teamnameChange();
  shortname->SetBytes(FieldText(team.ShortName));
  // Taken from the list rather than from Slot, so the caller must have selected Slot first.
  // Otherwise the stores in DrawKitPreviews and UpdateRatingTotals below would write this team
  // into whichever slot the list has selected.
  CurrentTeam = cbTeams->currentIndex();
  for (int r = 0; r < GridRows; ++r) {
    const TPlayerRecord& player = team.Players[r];
    TEdit* name = NameEdit(r);
    const std::string_view shown = FieldText(player.Name, 16);
    name->SetBytes(shown);
    name->SetColour(shown.size() >= 12 ? Qt::red : WindowColour);
    for (int column = GridKeeping; column <= GridTackling; ++column) {
      TEdit* edit = RatingEdit(r, column);
      const int32_t rating = Rating(player, column);
      // Putting the text in is a change of the edit, whatever it showed
      // before.
      {
        const QSignalBlocker quiet(edit);
        edit->setText(QString::number(rating));
      }
      // A stored rating above 100, say 130, is shown as 100 from here on, and the store further
      // down then writes 100 into the record.
      ratingChange(edit);
      edit->SetColour(RatingColour(rating));
    }
    TPanel* hair = GridPanel(r, GridHair);
    hair->Tag = player.Hair;
    hair->SetColour(PanelColours[player.Hair]);
    TPanel* skin = GridPanel(r, GridSkin);
    skin->Tag = player.Skin;
    skin->SetColour(PanelColours[player.Skin]);
    GridPanel(r, GridRowNumber)->SetColour(FaceColour);
  }
  const std::pair<TPanel*, uint8_t> kit[] = {
      {lbArms, team.HomeArms},   {lbShirt, team.HomeShirt},   {lbShorts, team.HomeShorts},   {lbSocks, team.HomeSocks},
      {lbAArms, team.AwayArms},  {lbAShirt, team.AwayShirt},  {lbAshorts, team.AwayShorts},  {lbASocks, team.AwaySocks}};
  for (const auto& [panel, colour] : kit) {
    panel->Tag = colour;
    panel->SetColour(PanelColours[colour]);
  }
  cbStyle->setCurrentIndex(team.HomeKitStyle < cbStyle->count() ? team.HomeKitStyle : -1);
  cbawaystyle->setCurrentIndex(team.AwayKitStyle < cbawaystyle->count() ? team.AwayKitStyle : -1);
  // A tactics name the list does not hold leaves it without a selection, so
  // that the next store keeps the team's own name.
  cbTactics->setCurrentIndex(cbTactics->findText(FromBytes(FieldText(team.TacticsName, 16)), Qt::MatchFixedString | Qt::MatchCaseSensitive));
  cbCountry->setCurrentIndex(team.Country < cbCountry->count() ? team.Country : -1);
  // Stores the form, so the controls must all hold this team's values by now; called earlier, it
  // would write leftovers of the previous team.
  DrawKitPreviews();
  UpdateRatingTotals();
  FillingForm = false;
}

void Tteamfrm::UpdateRatingTotals() {
  StoreTeamFromForm(CurrentTeam);
  if (!ShowsTeam()) return;
  const TTeamRecord& team = Teams[CurrentTeam];
  int32_t sums[GridColumns] = {};
  for (int r = 0; r < GridRows; ++r) {
    const TPlayerRecord& player = team.Players[r];
    const int32_t value = PlayerValue(player, r);
    TPanel* total = GridPanel(r, GridTotal);
    total->setText(QString::number(value));
    total->SetColour(RatingColourF(value));
    for (int column = GridKeeping; column <= GridTackling; ++column)
      sums[column] += Rating(player, column);
    sums[GridTotal] += value;
  }
  const std::pair<TPanel*, int> averages[] = {
      {lblSumKeeping, GridKeeping},   {lblSumSpeed, GridSpeed},       {lblSumSkill, GridControl},
      {lblsumtackling, GridTackling}, {lblSumPassing, GridPassing},   {lblSumShooting, GridShooting},
      {lblSumStamina, GridStamina},   {lblSumTotal, GridTotal}};
  for (const auto& [panel, column] : averages) {
    // A sum of 1164 gives 11640 / 16 = 727 and so 72.7, where TeamRating rounds the same total to
    // 72.8.
    const double average = Average(sums[column]);
    panel->setText(QString::fromStdString(RatingText(average)));
    panel->SetColour(RatingColourF(average));
  }
}

// ---- Files

void Tteamfrm::SetFileTitle(const QString& FileName) {
  setWindowTitle(QString::fromStdString(FormatTitle(TitleWithFile, FileNameOnly(FileName.toStdString()))));
}

void Tteamfrm::LoadTeamsetFile(const QString& FileName) {
  // Replaces the records only. TeamCount, the list and CurrentTeam still describe the former set,
  // so RefreshTeamList has to follow before the form is stored again.
  ReadTeamsetFile(FileName.toStdString());
  SetFileTitle(FileName);
}

void Tteamfrm::SaveTeamsetFile(const QString& FileName) {
  StoreTeamFromForm(CurrentTeam);
  const int32_t listed = TeamCount;
  WriteTeamsetFile(FileName.toStdString());
  // A listed team that became free (named "empty") has gone from the set:
  // the list, the form and CurrentTeam would point at the teams that moved
  // down, so the list is made again.
  if (TeamCount != listed) RefreshTeamList();
}

// ---- Handlers

void Tteamfrm::cbTeamsChange() {
  // The list has moved on while the controls still hold the former team, whose slot is in
  // CurrentTeam; that is where the input goes. Picking the shown team again skips the store and
  // fills the form from its record.
  const int32_t selected = cbTeams->currentIndex();
  if (selected != CurrentTeam) StoreTeamFromForm(CurrentTeam);
  ShowTeam(selected);
}

void Tteamfrm::teamnameKeyPress() {
  StoreTeamFromForm(CurrentTeam);
  ShowTeam(cbTeams->currentIndex());
}

void Tteamfrm::teamnameChange() { teamname->SetColour(teamname->text().size() >= 15 ? Qt::red : WindowColour); }

void Tteamfrm::ratingChange(TEdit* Sender) {
  // An emptied edit is left alone, so a user can clear it and type a new number; the totals follow
  // with the next digit.
  if (Sender->text().isEmpty()) return;
  const int32_t value = TextToRating(Sender->Bytes());
  if (value > 100 || value < 0) {
    // Without the block, setting the text could call this handler again from within itself. 105
    // becomes 100 and -5 becomes 50.
    const QSignalBlocker quiet(Sender);
    Sender->setText(value > 100 ? "100" : "50");
  }
  Sender->SetColour(RatingColour(TextToRating(Sender->Bytes())));
  if (!FillingForm) UpdateRatingTotals();
}

void Tteamfrm::ScaleColumn(int column, int32_t factor) {
  // Indexes with CurrentTeam unchecked, so the caller tests ShowsTeam first and calls ShowTeam
  // afterwards to bring the form up to date.
  TTeamRecord& team = Teams[CurrentTeam];
  for (TPlayerRecord& player : team.Players) {
    uint8_t& rating = Rating(player, column);
    rating = static_cast<uint8_t>(ScaleRating(rating * factor));
  }
}

void Tteamfrm::lblKeepingMouseDown(TPanel* Sender, Qt::MouseButton Button) {
  StoreTeamFromForm(CurrentTeam);
  if (!ShowsTeam()) return;
  // The left button takes off two per cent, any other adds two: 80 becomes 78 or 82. ScaleRating
  // limits the result to 50..99, so the steps need not cancel out: 99 stays 99 on the way up and
  // then falls to 97.
  const int32_t factor = Button == Qt::LeftButton ? 98 : 102;
  if (Sender->Tag == 7) {
    for (int column : TagColumns) ScaleColumn(column, factor);
  } else if (Sender->Tag >= 0 && Sender->Tag < 7) {
    ScaleColumn(TagColumns[Sender->Tag], factor);
  }
  ShowTeam(CurrentTeam);
}

void Tteamfrm::lblSumTotalMouseDown(TPanel* Sender, Qt::MouseButton Button) {
  const int32_t row = Sender->Tag;
  if (row < 0 || row >= GridRows) return;
  StoreTeamFromForm(CurrentTeam);
  if (!ShowsTeam()) return;
  const int32_t factor = Button == Qt::LeftButton ? 98 : 102;
  TPlayerRecord& player = Teams[CurrentTeam].Players[row];
  for (int column : TagColumns) Rating(player, column) = static_cast<uint8_t>(ScaleRating(Rating(player, column) * factor));
  ShowTeam(CurrentTeam);
}

void Tteamfrm::lblSwapClick(TPanel* Sender) {
  const int32_t selected = SelectedTeam();
  if (selected < 0 || Sender->Tag < 0 || Sender->Tag >= GridRows) return;
  if (SwapRow < 0) {
    Sender->SetColour(Qt::white);
    SwapRow = Sender->Tag;
    return;
  }
  // Stores first, so that typed changes move with their players. The swap takes the whole record,
  // with name, hair and skin. A second click on the same row swaps it with itself and just clears
  // the mark.
  StoreTeamFromForm(CurrentTeam);
  std::swap(Teams[selected].Players[SwapRow], Teams[selected].Players[Sender->Tag]);
  SwapRow = -1;
  ShowTeam(selected);
}

void Tteamfrm::New1Click() {
  for (int32_t slot = 0; slot < EditorTeamSlots; ++slot) ResetTeamSlot(slot);
  CompactTeams();
  PutNewTeam(0);
  RefreshTeamList();
  opend.FileName.clear();
  // With no name left, the next Save opens the dialog instead of writing over the former file.
  saved.FileName.clear();
  setWindowTitle(TitleWithoutFile);
}

void Tteamfrm::Open1Click() {
  if (!opend.Execute(this)) return;
  WaitCursor hourglass;
  for (int32_t slot = 0; slot < EditorTeamSlots; ++slot) ResetTeamSlot(slot);
  LoadTeamsetFile(opend.FileName);
  saved.FileName = opend.FileName;
  RefreshTeamList();
}

void Tteamfrm::Save1Click() {
  if (saved.FileName.isEmpty() && !saved.Execute(this)) return;
  SaveTeamsetFile(saved.FileName);
  opend.FileName = saved.FileName;
  SetFileTitle(saved.FileName);
}

void Tteamfrm::SaveAs1Click() {
  if (!saved.Execute(this)) return;
  WaitCursor hourglass;
  SaveTeamsetFile(saved.FileName);
  opend.FileName = saved.FileName;
  SetFileTitle(saved.FileName);
}

void Tteamfrm::AddTeamset1Click() {
  StoreTeamFromForm(CurrentTeam);
  if (!opend.Execute(this)) return;
  // LoadTeamsetFile overwrites Teams, so the present set, typed changes included, waits in a copy
  // of all TeamSlots records, the number MergeTeamsInto reads.
  const auto kept = std::make_unique<TTeamRecord[]>(TeamSlots);
  std::copy(Teams, Teams + TeamSlots, kept.get());
  LoadTeamsetFile(opend.FileName);
  MergeTeamsInto(kept.get());
  RefreshTeamList();
}

void Tteamfrm::Sort1Click() {
  // The sort moves records, after which CurrentTeam may no longer name the slot of the team in the
  // form; a store made then could overwrite a different team.
  StoreTeamFromForm(CurrentTeam);
  SortTeamsByName();
  RefreshTeamList();
}

void Tteamfrm::SortbyCountry1Click() {
  StoreTeamFromForm(CurrentTeam);
  SortTeamsByCountry();
  RefreshTeamList();
}

void Tteamfrm::SortbyRating1Click() {
  StoreTeamFromForm(CurrentTeam);
  SortTeamsByRating();
  RefreshTeamList();
}

void Tteamfrm::addteam1Click() {
  if (!RoomForAnotherTeam()) return;
  StoreTeamFromForm(CurrentTeam);
  // The set is compacted, so slot TeamCount is the first free one. RefreshTeamList counts it in,
  // which makes the new team the last, at TeamCount - 1.
  PutNewTeam(TeamCount);
  RefreshTeamList();
  cbTeams->setCurrentIndex(TeamCount - 1);
  ShowTeam(TeamCount - 1);
}

void Tteamfrm::Deleteteam1Click() {
  if (TeamCount <= 1) return;
  if (!AskYesNo("Quorvel", "Are you sure you want to delete the current team ?")) return;
  const int32_t selected = SelectedTeam();
  if (selected < 0) return;
  ResetTeamSlot(selected);
  RefreshTeamList();
  // The next team has moved into the freed slot and is shown there; after the last of five (index
  // 4) was deleted, min(4, 3) shows index 3.
  const int32_t shown = std::min(selected, TeamCount - 1);
  cbTeams->setCurrentIndex(shown);
  ShowTeam(shown);
}

void Tteamfrm::Copyteam1Click() {
  const int32_t selected = SelectedTeam();
  if (selected < 0) return;
  CopyTeam(selected);
  Paste1->setEnabled(true);
  PastePlayerNames1->setEnabled(true);
  PastePlayerRatings1->setEnabled(true);
}

void Tteamfrm::Paste1Click() {
  const int32_t selected = SelectedTeam();
  if (selected < 0) return;
  PasteTeam(selected);
  // Fills the form from the pasted record; the store inside also renews the team's line in the
  // list.
  ShowTeam(selected);
}

void Tteamfrm::PastePlayerNames1Click() {
  const int32_t selected = SelectedTeam();
  if (selected < 0) return;
  PastePlayerNames(selected);
  ShowTeam(selected);
}

void Tteamfrm::PastePlayerRatings1Click() {
  const int32_t selected = SelectedTeam();
  if (selected < 0) return;
  PastePlayerRatings(selected);
  ShowTeam(selected);
}

// Only ends the graphics; neither the form nor the set is saved here.
void Tteamfrm::FormClose() { displayless::ShutdownGraphics(); }
