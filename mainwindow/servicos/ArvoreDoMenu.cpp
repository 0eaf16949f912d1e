#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/TabelaDoMenu_p.h"

namespace {

// Each row's and each main menu's children, from the children generated with the table: a bar
// is built from a thousand lookups, and no name is folded to make this. Never destroyed.
struct TArvoreDoMenu {
    std::vector<std::vector<const TItemDeMenu *>> porLinha;
    std::vector<std::vector<const TItemDeMenu *>> porMenu;
};

const TArvoreDoMenu &arvore()
{
    static const TArvoreDoMenu &a = *[] {
        auto *r = new TArvoreDoMenu;
        const auto itens = ItensDoMenu();
        const auto filhos = FilhosGeradosDoMenu();
        const auto faixa = [&](int primeiro, int quantos) {
            std::vector<const TItemDeMenu *> v;
            v.reserve(std::size_t(quantos));
            for (const short f : filhos.subspan(std::size_t(primeiro), std::size_t(quantos)))
                v.push_back(&itens[std::size_t(f)]);
            return v;
        };
        r->porLinha.reserve(itens.size());
        for (const TLinhaGeradaDoMenu &l : LinhasGeradasDoMenu())
            r->porLinha.push_back(faixa(l.PrimeiroFilho, l.Filhos));
        for (const TMenuPrincipalGerado &m : MenusPrincipaisGerados())
            r->porMenu.push_back(faixa(m.PrimeiroFilho, m.Filhos));
        return r;
    }();
    return a;
}

} // namespace

const std::vector<const TItemDeMenu *> &FilhosDoItem(const QString &nome)
{
    static const std::vector<const TItemDeMenu *> nenhum;
    if (const TItemDeMenu *item = LocalizarItemDoMenu(nome))
        return arvore().porLinha[std::size_t(item - ItensDoMenu().data())];
    const QString chave = ChaveDoItemDoMenu(nome);
    const auto menus = MenusPrincipaisGerados();
    for (std::size_t k = 0; k < menus.size(); ++k)
        if (chave == TextoGerado(menus[k].Chave))
            return arvore().porMenu[k];
    return nenhum;
}
