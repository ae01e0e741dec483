#include "library/wsearch.h"

WSearch::WSearch(QWidget *parent) : QFrame(parent) {}

bool WSearch::Search(const QString &query)
{
    const bool visible =
        query.isEmpty() || searchName.contains(query) || searchDesc.contains(query);
    setVisible(visible);
    return visible;
}
