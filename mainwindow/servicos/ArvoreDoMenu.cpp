#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/TabelaDoMenu_p.h"

#include <QHash>

namespace {

// Parent -> children, built once from the generated tree: a bar is built from a thousand lookups.
const QHash<QString, std::vector<const TItemDeMenu *>> &filhosPorPai()
{
    static const QHash<QString, std::vector<const TItemDeMenu *>> indice = [] {
        QHash<QString, std::vector<const TItemDeMenu *>> h;
        const auto itens = ItensDoMenu();
        const auto filhos = FilhosGeradosDoMenu();
        const auto acrescentar = [&](const TTextoGerado &chave, int primeiro, int quantos) {
            if (quantos == 0)
                return;
            std::vector<const TItemDeMenu *> &destino = h[TextoGerado(chave)];
            for (int k = primeiro; k < primeiro + quantos; ++k)
                destino.push_back(&itens[std::size_t(filhos[std::size_t(k)])]);
        };
        for (const TMenuPrincipalGerado &m : MenusPrincipaisGerados())
            acrescentar(m.Chave, m.PrimeiroFilho, m.Filhos);
        for (const TLinhaGeradaDoMenu &l : LinhasGeradasDoMenu())
            acrescentar(l.Chave, l.PrimeiroFilho, l.Filhos);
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
