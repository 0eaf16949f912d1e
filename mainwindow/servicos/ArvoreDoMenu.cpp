#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/TabelaDoMenu_p.h"

#include <QLatin1StringView>

namespace {

// Each row's and each main menu's children, by the parents generated with the table: a bar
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
        const auto pais = PaisDasLinhas();
        r->porLinha.resize(itens.size());
        r->porMenu.resize(MenusPrincipaisDaTabela().size());
        for (std::size_t i = 0; i < itens.size(); ++i) {
            const int pai = pais[i];
            (pai >= 0 ? r->porLinha[std::size_t(pai)] : r->porMenu[std::size_t(-1 - pai)]).push_back(&itens[i]);
        }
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
    const auto menus = MenusPrincipaisDaTabela();
    for (std::size_t k = 0; k < menus.size(); ++k)
        if (chave == QLatin1StringView(menus[k]))
            return arvore().porMenu[k];
    return nenhum;
}
