// Stitching the page files of a scrolling capture into "big.bmp".
#pragma once

#include <functional>
#include <span>
#include <string>

namespace ocelot::capture {

// Draws page files 1 .. page_count of the folder ("scr<n>.bmp", all of page 1's size)
// one under the other as PlacePages places them, and writes the result as "big.bmp".
// Only the result and one page are in memory at a time. `after_page` runs after each page
// from the second on (the caller's wait). Every page file is deleted whatever happens; on
// failure (a missing or damaged page, a full disk) no "big.bmp" remains and Error is
// thrown.
void StitchScrollPages(const std::string& folder, int page_count, std::span<const int> overlaps,
                       const std::function<void()>& after_page = {});

// Deletes "scr1.bmp" upwards until a number has no file, and "big.bmp" when `result_too`.
void RemoveScrollFiles(const std::string& folder, bool result_too);

}  // namespace ocelot::capture
