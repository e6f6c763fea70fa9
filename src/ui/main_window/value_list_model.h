#pragma once

#include <QAbstractTableModel>
#include <QLocale>
#include <vector>

namespace lumivex {

class ValueList;

// The value list lView as a table model over the builders' ValueList: rows
// stay numbers in the table and become text only in data(), for the rows on
// screen, so a year of minute rows (525,600) appears at once. The table is
// not owned; it outlives the model. A build changes the table between
// beginRows() and endRows() (one model reset per build); a change of the
// columns goes between beginColumns() and endColumns().
class ValueListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ValueListModel(const ValueList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void beginRows();
    void endRows();
    void beginColumns();
    void endColumns();

    // Texts follow this locale (the user's, QLocale() at creation).
    void setLocale(const QLocale& locale);
    // The decimals of each value column (ValueList::displayText); empty
    // shows all digits.
    void setDecimals(std::vector<int> decimals);
    const std::vector<int>& decimals() const { return m_decimals; }

private:
    const ValueList& m_list;
    QLocale m_locale;
    bool m_resetting = false;
    std::vector<int> m_decimals;
};

}  // namespace lumivex
