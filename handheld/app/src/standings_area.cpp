/*
 * Stacks a painted title, a caption picture and a read-only table with hidden headers and
 * single-row selection. ShowStandings fills the table from a View and sets the title. The division
 * pictures are children of the table's viewport and are moved over their heading rows by
 * PlaceDivisionImages. That placement reruns on show, on viewport resize, on vertical scroll and
 * after each refill, so the pictures follow their rows.
 */
#include "standings_area.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "league/standings.h"
#include "list_columns.h"
#include "painted_label.h"
#include "picture_label.h"

StandingsArea::StandingsArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("standingsArea"));
    title_ = new PaintedLabel(Qt::AlignHCenter);
    title_->setObjectName(QStringLiteral("standingsTitle"));
    captions_ = PictureLabel("standings-captions");
    captions_->setObjectName(QStringLiteral("standingsCaptions"));

    list_ = new QTableWidget(0, kStandingsColumnCount);
    list_->setObjectName(QStringLiteral("standingsList"));
    list_->horizontalHeader()->hide();
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(24);
    list_->setShowGrid(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setWordWrap(false);
    for (int c = 0; c < kStandingsColumnCount; ++c)
        list_->setColumnWidth(c, kStandingsColumns[c].width * kScale);
    // One picture per division is created up front and hidden; the count is kDivisionCount, the
    // size of the array.
    for (std::size_t i = 0; i < divisionImages_.size(); ++i) {
        divisionImages_[i] = PictureLabel(kDivisions[i].picture, list_->viewport());
        divisionImages_[i]->setObjectName(QStringLiteral("division%1").arg(i));
        // Mouse events pass through the picture, so clicking a heading row still selects it in the
        // table.
        divisionImages_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        divisionImages_[i]->hide();
    }
    list_->viewport()->installEventFilter(this);
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { PlaceDivisionImages(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(title_);
    layout->addWidget(captions_, 0, Qt::AlignLeft);
    layout->addWidget(list_, 1);
}

void StandingsArea::ShowStandings(const View& standingsView, const QString& seasonLabel) {
    // Updates are off while the rows are rebuilt, so the table repaints once at the end.
    list_->setUpdatesEnabled(false);
    list_->clearContents();
    const int rows = static_cast<int>(standingsView.size());
    list_->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const ViewRow& row = standingsView[static_cast<std::size_t>(r)];
        // A row with fewer fields than columns leaves its trailing cells empty; fields beyond the
        // column count are ignored.
        for (int c = 0; c < kStandingsColumnCount && c < row.size(); ++c) {
            auto* item = new QTableWidgetItem(row.at(c));
            item->setTextAlignment(kStandingsColumns[c].alignment | Qt::AlignVCenter);
            list_->setItem(r, c, item);
        }
    }
    // Leaves no current cell after a refill, so no row is current.
    list_->setCurrentCell(-1, -1);
    list_->setUpdatesEnabled(true);
    title_->setText(StandingsTitle(seasonLabel));
    PlaceDivisionImages();
}

void StandingsArea::PlaceDivisionImages() {
    const int rows = list_->rowCount();
    const int visibleHeight = list_->viewport()->height();
    for (std::size_t i = 0; i < divisionImages_.size(); ++i) {
        QLabel* image = divisionImages_[i];
        // DivisionHeadingRow gives the division's heading row; a table with fewer rows than that
        // hides the picture.
        const int row = DivisionHeadingRow(static_cast<int>(i));
        if (row >= rows) {
            image->hide();
            continue;
        }
        const int top = list_->rowViewportPosition(row);
        const int height = list_->rowHeight(row);
        // Only a row wholly inside the viewport shows its picture. For example, with a viewport
        // 240 high, a row at 228 with height 24 ends at 252 and is hidden; so is a row whose top
        // has scrolled to -10.
        if (top < 0 || top + height > visibleHeight) {
            image->hide();
            continue;
        }
        // Places the picture 4 pixels from the left, centred in the row. For example, row top 48,
        // row height 24 and picture height 16 give y = 48 + (24 − 16) / 2 = 52.
        image->move(4, top + (height - image->height()) / 2);
        image->show();
    }
}

void StandingsArea::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    PlaceDivisionImages();
}

// A viewport resize changes which rows fit, so the pictures are placed again; the event still goes
// on to the base class.
bool StandingsArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::Resize)
        PlaceDivisionImages();
    return QWidget::eventFilter(watched, event);
}
