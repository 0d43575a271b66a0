#pragma once
// The parts of the resource pack. Each writes its files under the output folder; the same
// sources always give the same bytes.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/formats/Bytes.h"

struct SDL_Surface;
struct SDL_Rect;

namespace respack {

struct Out {
  std::filesystem::path root;
  bool ok = true;
  void write(const std::string& rel, const platform::Bytes& bytes);
  void write(const std::string& rel, const std::string& text) { write(rel, platform::toBytes(text)); }
};

// One texture of an atlas: its name and size in pixels.
struct Tex {
  std::string name;
  int w, h;
};

// One atlas: file stem under its folder, whether it ships as a compressed texture, its textures.
struct AtlasSpec {
  std::string folder;  // "atf_a/common"
  std::string stem;    // "global"
  bool compressed;     // ".atf" in our container, else ".png"
  std::vector<Tex> textures;
};

// The atlases and their texture names; screens add the names they ask for here.
const std::vector<AtlasSpec>& atlases();
// One atlas of pictures each drawn by its name (drawNamed, in the palette of screen, the stem's
// when empty) with its edge repeated into its rim, on a page no larger than they need
// (PagePacker.h): "<folder>/<stem>.xml" beside its page.
void writeSheet(Out& out, const AtlasSpec& sheet, const std::string& screen = "");
inline void writeSheet(Out& out, const std::string& folder, const std::string& stem, const std::vector<Tex>& textures,
                       const std::string& screen = "") {
  writeSheet(out, AtlasSpec{folder, stem, false, textures}, screen);
}
// The atlases of the hero screens' groups (Team, Mental, HeroMind, SwapMind, ActionSkill) and of their
// fixtures' heads and moves in the shared group ("heroPage"), in TeamArt.cpp.
AtlasSpec teamAtlas(const std::string& stem);
// The swap screen's discs ("swapMindDiscs") and the wheel fixture's skill pictures ("picker", in the
// shared group), in PickerArt.cpp.
AtlasSpec pickerAtlas(const std::string& stem);
// The role page's group "Role" and hero information's "HeroInfo", in RolePageArt.cpp.
AtlasSpec rolePageAtlas(const std::string& stem);
// The empty equipment and manual slots' pictures and the frames of the plus mark ("can1" to "can4",
// frame 0 to 3) that hosts put on a slot or a head, also in RolePageArt.cpp.
bool isSlotPicture(const std::string& name);
void slotPicture(SDL_Surface* s, const SDL_Rect& r, const std::string& name);
void plusMark(SDL_Surface* s, const SDL_Rect& r, int frame);
// The equipment detail's group "EquipInfo" and the crafting page's "EquipMake", in Equip2Art.cpp.
AtlasSpec equip2Atlas(const std::string& stem);
// The bag's group "Bag", the pawn exchange's "Hock" and the use dialog's shared "bagShared", in BagArt.cpp.
AtlasSpec bagAtlas(const std::string& stem);
// The shop's group "Mall", the lottery's "Lottery" and the events screen's "Active", in MallArt.cpp.
AtlasSpec mallAtlas(const std::string& stem);
// Item icon ids shipped as "atf_a/item/item<id>.atf", with the icon size kept in "itemOrgiWH".
const std::vector<int>& itemIcons();
// Hero head ids with their sizes in "headOrgiWH".
const std::vector<int>& heroHeads();
// Head portrait files "atf_a/headImg/<id>.atf" and "atf/headImg/<id>.atf" (120 x 120 drawn in a
// 128 x 128 page, listed at 92 x 115 in "headOrgiWH"), and the
// hero ids with a body picture "Resource/common/heroBody/b<id>.jpg".
const std::vector<int>& headFiles();
const std::vector<int>& heroBodies();

void writeAtlases(Out& out);
void writeFonts(Out& out);
void writeSounds(Out& out);
void writeTables(Out& out);
void writePictures(Out& out);
// The battle's atlas, backdrops, backgrounds and boss bodies (ids in bossBodies).
const std::vector<int>& bossBodies();
void writeFightArt(Out& out);
// The battle's skeletal documents with their atlases.
void writeFightSkeletalArt(Out& out);
// The effects' frames of the atlas "fight" (glyphs, words, cut-in borders), drawn into its page,
// and their own files: frame atlases and cut-in pictures.
struct FightFrame {
  std::string name;
  int w, h;
  void (*draw)(SDL_Surface*, const SDL_Rect&, int index);
  int index;
};
std::vector<FightFrame> fightEffectFrames();
void writeFightEffectArt(Out& out);
// The stage adventure's atlas and pictures (StageArt.cpp); the stage picture ids it writes.
void writeStageArt(Out& out);
const std::vector<std::string>& stagePictureIds();
// The fighter cards' frames of the atlas "fight" (FightCardArt.cpp).
std::vector<FightFrame> fightCardFrames();
// The sect and disciple screens' atlases (SectArt.cpp).
void writeSectArt(Out& out);
// The payment screens' atlases (RechargeArt.cpp).
AtlasSpec rechargeAtlas();
AtlasSpec cardAtlas();
AtlasSpec vipAtlas();
// The dungeon's atlases, backgrounds, particle documents and floor music (DungeonArt.cpp).
void writeDungeonArt(Out& out);
// The floor grid's pieces of the atlas "grid", and the tutorial atlas "guide".
struct GridPiece {
  std::string name;
  int w, h;
};
std::vector<GridPiece> gridArtPieces();
void writeGuideAtlas(Out& out);
// The floor screen's pieces of the atlas "grid" and the run-end titles (FloorArt.cpp).
std::vector<GridPiece> floorArtPieces();
void writeFloorArt(Out& out);
// The dice game's and the wine contest's atlases "fuben/dice" and "fuben/wine" (DiceWineArt.cpp).
void writeDiceWineArt(Out& out);
// The battle screen's frames of the atlas "fight" and its move icons (FightScreenArt.cpp).
std::vector<FightFrame> fightScreenFrames();
const std::vector<int>& fightSkillIcons();
void writeFightScreenArt(Out& out);
// The trial tower's and the activity strip's atlases and pictures (TowerArt.cpp).
void writeTowerArt(Out& out);
// The boss event's atlas and pictures (BossArt.cpp).
void writeBossArt(Out& out);
// The transfer, other player's view and information sheet groups (PowerArt.cpp).
void writePowerArt(Out& out);

// The hero temple (TempleArt.cpp): its groups' atlases, its pieces of the shared and hero-visit
// atlases, and the visit pictures "Images/mapImg/<id>.jpg".
std::vector<Tex> templeSharedTextures();
// The inheritance arrow in the shared atlas (GemArt.cpp).
std::vector<Tex> gemSharedTextures();
std::vector<Tex> templeVisitTextures();
AtlasSpec heroTempleAtlas();
AtlasSpec getTokenAtlas();
void writeTempleArt(Out& out);
// The hero book and the breakthrough pages (BookArt.cpp): their groups' atlases, the card atlas
// "UIHeroVisit", the roll portraits and the breakthrough heroes' bodies.
AtlasSpec heroBookAtlas();
AtlasSpec heroBreakShowAtlas();
AtlasSpec uiHeroVisitAtlas();
void writeBookArt(Out& out);
// The arena's atlas of the group "BiWuChang" (ArenaArt.cpp).
AtlasSpec arenaAtlas();
// The report page's background picture.
void writeArenaArt(Out& out);
// The rankings' atlas of the group "Top" (TopArt.cpp).
AtlasSpec topAtlas();
// The result panel's frames of the atlas "fight" and its portraits (FightResultArt.cpp).
std::vector<FightFrame> fightResultFrames();
void writeFightResultArt(Out& out);

// The floor encounters (EncounterArt.cpp): the log's pieces of the atlas "fuben", the answer skins
// of "widgets1", the word question's atlas and its scene pictures.
std::vector<Tex> encounterFubenTextures();
std::vector<Tex> encounterWidgetTextures();
const std::vector<std::string>& wordEventPictures();
void writeEncounterArt(Out& out);

}  // namespace respack
