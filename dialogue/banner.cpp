// One formatted record: an empty line, then eight lines of two blanks and a 57-character
// literal (the last one all blanks).
#include "dialogue/banner.h"

#include "runtime/record_format.h"

namespace dialogue {

void show_banner(runtime::Console& console) {
  static const runtime::Format banner(
      "(/,2X,'*********************************************************',"
      "/,2X,'*********************************************************',"
      "/,2X,'*                  TEXTURE PREDICTION                   *',"
      "/,2X,'*                    Tamsin Velloro                     *',"
      "/,2X,'*                      and Ru Tal                       *',"
      "/,2X,'*           DQR, WENK, LORVANE, EAST MIRONA             *',"
      "/,2X,'*********************************************************',"
      "/,2X,'                                                         ')");
  console.write(banner);
}

}  // namespace dialogue
