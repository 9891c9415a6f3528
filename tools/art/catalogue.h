#pragma once
// Every picture and sound the programs read, with the name they read it under.

#include <QImage>
#include <QString>
#include <vector>

namespace zanfaro::art {

struct PictureFile {
    QString name;  // file name as the programs spell it
    QImage image;
};

struct SoundFile {
    QString name;
    std::vector<float> samples;  // mono, -1..1, at kSampleRate
};

// The pictures of the bmp4 folder.
std::vector<PictureFile> gamePictures();

// The logo frames and their mask that the client builds in as resources.
std::vector<PictureFile> logoPictures();

// The window icon of the programs, written as PNG beside the logo resources.
QImage iconPicture();

// The sounds of the wav4 folder.
std::vector<SoundFile> gameSounds();

// One sheet showing every picture at its own size, the cards also at hand size.
QImage contactSheet(const std::vector<PictureFile>& game, const std::vector<PictureFile>& logo);

}  // namespace zanfaro::art
