// The controls of the connector window: the chat area, the input line and the player list.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

class TConectorDialog;

// The chat area: read-only, no caret, clicks ignored.
class MiCuadroChat : public QPlainTextEdit {
  public:
    explicit MiCuadroChat(QWidget* padre);
    // Appends one line at the end.
    void Anadir(const QString& linea);

  protected:
    void mousePressEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override {}
};

// The input line: Enter hands the line to the dialog and goes no further.
class MiChatLine : public QLineEdit {
  public:
    MiChatLine(QWidget* padre, TConectorDialog* vent);
    // Shows or hides the caret; it is hidden while connecting.
    void MostrarCursor(bool si);

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    TConectorDialog* vent;
    QStyle* sinCursor_;  // owned as a child
};

// The player list: sorted, several entries selectable at once.
class MiListaJugadores : public QListWidget {
  public:
    explicit MiListaJugadores(QWidget* padre);
};
