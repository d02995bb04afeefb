/*
 * Defines the column tables and the helpers that make a list, give it columns and fill it with a
 * view's rows. SetColumns puts each column's alignment on the header item, and ShowView copies
 * that alignment into every cell, so a list gets its columns before it is filled.
 */
#include "list_columns.h"

#include <QHeaderView>
#include <QTreeWidget>

// Widths are in handheld pixels; SetColumns multiplies them by kScale, so "Team" becomes 140
// window pixels.
const ListColumn kStandingsColumns[kStandingsColumnCount] = {{"Team", Qt::AlignLeft, 70},
                                                             {"W", Qt::AlignRight, 29},
                                                             {"L", Qt::AlignRight, 29},
                                                             {"GB", Qt::AlignRight, 39},
                                                             {"Pct", Qt::AlignRight, 40}};
const ListColumn kTodayColumns[2] = {{"Game", Qt::AlignLeft, 160}, {"Time", Qt::AlignRight, 50}};
const ListColumn kScheduleColumns[3] = {
    {"Date", Qt::AlignLeft, 40}, {"Game", Qt::AlignLeft, 120}, {"Time", Qt::AlignRight, 50}};
const ListColumn kRosterColumns[kRosterColumnCount] = {{"#", Qt::AlignLeft, 20},
                                                       {"Player", Qt::AlignLeft, 80},
                                                       {"Pos", Qt::AlignLeft, 40},
                                                       {"Ht", Qt::AlignLeft, 40},
                                                       {"Wt", Qt::AlignLeft, 40}};

QTreeWidget* MakeList(const char* name) {
    auto* list = new QTreeWidget;
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->setSortingEnabled(false);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    list->header()->setSectionsClickable(false);
    return list;
}

// The column count is set first so the header item's texts fit, and the list takes ownership of
// the new header item.
void SetColumns(QTreeWidget* list, std::span<const ListColumn> columns) {
    const int count = static_cast<int>(columns.size());
    list->setColumnCount(count);
    auto* header = new QTreeWidgetItem;
    for (int i = 0; i < count; ++i) {
        const ListColumn& column = columns[static_cast<std::size_t>(i)];
        header->setText(i, QString::fromLatin1(column.caption));
        header->setTextAlignment(i, column.alignment | Qt::AlignVCenter);
    }
    list->setHeaderItem(header);
    for (int i = 0; i < count; ++i)
        list->setColumnWidth(i, columns[static_cast<std::size_t>(i)].width * kScale);
}

// Rebuilds the list from scratch, with repainting off until all rows are added in one call.
void ShowView(QTreeWidget* list, const View& view) {
    list->setUpdatesEnabled(false);
    list->clear();
    const QTreeWidgetItem* header = list->headerItem();
    const int columns = list->columnCount();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(view.size()));
    for (const ViewRow& row : view) {
        auto* item = new QTreeWidgetItem;
        // A row with fewer texts than columns leaves the rest blank; extra texts are dropped, so a
        // three-text row in the two-column Today list shows only the first two.
        for (int c = 0; c < columns && c < row.size(); ++c) {
            item->setText(c, row.at(c));
            // Alignment comes from the header, which also adds vertical centring.
            item->setTextAlignment(c, Qt::Alignment(header->textAlignment(c)));
        }
        items.append(item);
    }
    list->addTopLevelItems(items);
    list->setUpdatesEnabled(true);
}
