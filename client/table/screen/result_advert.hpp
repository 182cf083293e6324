#pragma once

namespace corvanta {

// The advert a result screen calls for, a few seconds after it shows.
struct ResultAdvert {
    bool gameResult = false;  // a game's end; a round's otherwise
    bool video = false;       // the server offered a rewarded video with the result
};

}  // namespace corvanta
