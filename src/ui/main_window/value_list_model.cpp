/*
 * Serves an outside value table to Qt views without copying it: row and column counts, header
 * texts and cell texts are read from m_list when a view asks. The model gets no word when that
 * table changes, so whoever changes it brackets the work with a begin and an end call, which share
 * m_resetting. Decimals and locale are the model's own state and are passed along with each
 * request for a text.
 */
#include "ui/main_window/value_list_model.h"

#include "data/value_list.h"

#include <climits>

namespace lumivex {

ValueListModel::ValueListModel(const ValueList& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list) {}

int ValueListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    const size_t n = m_list.rowCount();
    // Qt counts rows in int; a longer table is cut off at INT_MAX instead of turning into a
    // negative count.
    return n > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

int ValueListModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(m_list.columns.size());
}

QVariant ValueListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    if (role == Qt::DisplayRole)
        return m_list.displayText(static_cast<size_t>(index.row()), index.column(), m_decimals, m_locale);
    if (role == Qt::TextAlignmentRole && index.column() > 0)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ValueListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return m_list.columns[static_cast<size_t>(section)].text;
    return {};
}

void ValueListModel::beginRows() {
    // A nested begin joins the open reset, since both pairs use one flag; the first end call
    // closes it for all.
    if (m_resetting) return;
    m_resetting = true;
    beginResetModel();
}

void ValueListModel::endRows() {
    if (!m_resetting) return;
    m_resetting = false;
    endResetModel();
}

void ValueListModel::beginColumns() {
    beginRows();
}

void ValueListModel::endColumns() {
    endRows();
}

void ValueListModel::setDecimals(std::vector<int> decimals) {
    if (decimals == m_decimals) return;
    m_decimals = std::move(decimals);
    // With no rows or just column 0, the corner indexes would be invalid, so nothing is announced.
    if (rowCount() > 0 && columnCount() > 1)
        emit dataChanged(index(0, 1), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

void ValueListModel::setLocale(const QLocale& locale) {
    beginResetModel();
    m_locale = locale;
    endResetModel();
}

}  // namespace lumivex
