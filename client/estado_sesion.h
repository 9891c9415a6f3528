#pragma once
// Where the session stands with the server, as the table shows it.

/// Kept by the session, read by the table view and the input.
struct EstadoSesion {
    int estoyconectando = 0;  ///< rosters are still coming
    int yaexistepartida = 0;  ///< a game was under way when we joined
};
