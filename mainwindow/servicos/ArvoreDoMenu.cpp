#include "mainwindow/servicos/Menu.h"

#include <QHash>

namespace {

// Parent -> children, built once: a bar is built from a thousand lookups.
const QHash<QString, std::vector<const TItemDeMenu *>> &filhosPorPai()
{
    static const QHash<QString, std::vector<const TItemDeMenu *>> indice = [] {
        QHash<QString, std::vector<const TItemDeMenu *>> h;
        for (const TItemDeMenu &item : ItensDoMenu())
            h[ChaveDoItemDoMenu(QString::fromUtf8(item.Pai))].push_back(&item);
        return h;
    }();
    return indice;
}

} // namespace

const std::vector<const TItemDeMenu *> &FilhosDoItem(const QString &nome)
{
    static const std::vector<const TItemDeMenu *> nenhum;
    const auto i = filhosPorPai().constFind(ChaveDoItemDoMenu(nome));
    return i == filhosPorPai().constEnd() ? nenhum : *i;
}
