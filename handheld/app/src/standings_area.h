// The Standings tab's area: the painted title, the column-caption picture,
// the standings table and the division pictures laid over its heading rows.
#pragma once

#include <QString>
#include <QWidget>
#include <array>

#include "league/league_layout.h"
#include "league/views.h"

class PaintedLabel;
class QLabel;
class QTableWidget;

class StandingsArea : public QWidget {
    Q_OBJECT
  public:
    explicit StandingsArea(QWidget* parent = nullptr);

    // Shows the rows of a Standings view and the title made from the season
    // label.
    void ShowStandings(const View& standingsView, const QString& seasonLabel);

    // Lays each division picture over its heading row, hidden while that row
    // is out of sight or missing.
    void PlaceDivisionImages();

    QTableWidget* List() const { return list_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    PaintedLabel* title_ = nullptr;
    QLabel* captions_ = nullptr;
    QTableWidget* list_ = nullptr;
    std::array<QLabel*, kDivisionCount> divisionImages_{};
};
