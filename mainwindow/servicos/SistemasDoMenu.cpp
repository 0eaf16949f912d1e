/*
 * Holds the table of systems and decides which menu items belong to each. The lookups scan
 * kSistemas from the top and return a pointer into it, or null. ItemPertenceAoSistema walks
 * kRegras in order, asks seAplica whether a rule fits the item, and lets the first that fits
 * decide. Installation options are read through PersonalizacaoCliente at each call, so the answer
 * is not cached here.
 */
#include "mainwindow/servicos/Menu.h"

#include "Repositorio/core/Personalizacao.h"

#include <initializer_list>

namespace {

// Lookups return the first match, so codes, list texts and menu names must stay unique. The
// accented texts are UTF-8 and need fromUtf8; codes and menu names are ASCII and are compared as
// Latin-1.
const TSistema kSistemas[] = {
    {"SF", "Financeiro", "Financeiro", 0, "MenuSF", "Movimento"},
    {"BO", "Tesouraria", "Tesouraria", 1, "MenuBO", "MovimentoMB"},
    {"PT", "Pagamento escritural", "Pagamento Escritural", 13, "MenuPT", "MovimentoPE"},
    {"CR", "Cobrança bancária", "Cobrança Bancária", 14, "MenuCR", "MovimentoBP"},
    {"SV", "Serviços", "Serviços", 2, "MenuSV", "MovimentoSV"},
    {"CD", "Contabilidade", "Contabilidade", 3, "MenuCD", "MovimentoCB"},
    {"CS", "Compras", "Compras", 4, "MenuCS", "MovimentoCM"},
    {"ES", "Estoque", "Estoque", 5, "MenuES", "MovimentoEE"},
    {"VS", "Vendas", "Vendas", 8, "MenuVS", "MovimentoFT"},
    {"TS", "Transportes", "Transportes", 9, "MenuTS", "MovimentoTS"},
    {"AI", "Ativo imobilizado", "Ativo Imobilizado", 10, "MenuAI", "MovimentoIB"},
    {"LI", "Escrituração fiscal", "Escrituração Fiscal", 11, "MenuLI", "MovimentoLF"},
    {"PO", "Produção", "Produção", 13, "MenuPO", "MovimentoPD"},
    {"AS", "Administração de Shoppings", "Administração de Shoppings", 6, "MenuAS", "MovimentoAS"},
    {"AO", "Acompanhamento de Obras", "Acompanhamento de Obras", 7, "MenuAO", "MovimentoAO"},
    {"OB", "Orçamento de Obras", "Orçamento de Obras", 6, "MenuOB", "MovimentoOB"},
    {"PN", "Pneus", "Pneus", 15, "MenuPN", "MovimentoPN"},
    {"AB", "Abastecimento", "Abastecimento", 16, "MenuAB", "MovimentoAB"},
    {"MT", "Manutenção", "Manutenção", 17, "MenuMT", "MovimentoMT"},
};

// What a rule decides once it applies.
enum class TResultado : unsigned char {
    Mostrado,
    Oculto,
    ConformeOpcao,               // shown exactly when the rule's installation option is on
    ConformeManutencaoIntegrada, // shown exactly when the company integrates maintenance
};

// One rule of an item's membership of a system. An empty list of menus or Tags matches every
// system or Tag. The installation option (0: none) is a condition of the rule, met when it is
// on (off when `Ligada` is false), unless the result itself reads it. The names listed apply
// only while one of the options after them is on.
struct TRegraDoSistema {
    std::initializer_list<const char *> Menus;
    std::initializer_list<int> Tags;
    int Opcao;
    bool Ligada;
    TResultado Resultado;
    std::initializer_list<const char *> NomesExcluidos = {};
    std::initializer_list<int> OpcoesQueIncluem = {};
};

using enum TResultado;

// Tried in order; the first that applies decides.
const TRegraDoSistema kRegras[] = {
    {{}, {0}, 0, true, Mostrado},
    {{"MenuSF"}, {198}, 17, true, Mostrado},
    {{"MenuMT"}, {141, 101}, 12, true, Oculto},
    {{"MenuSF", "MenuBO", "MenuVS"}, {1}, 0, true, Mostrado},
    {{"MenuSF"}, {101, 102, 103, 141}, 0, true, Mostrado},
    {{"MenuBO"}, {104}, 0, true, Mostrado},
    {{"MenuCD", "MenuAI"}, {105, 4}, 0, true, Mostrado},
    // Courses and students only where the school billing or the course management is installed.
    {{"MenuSV"}, {106, 5}, 0, true, Mostrado, {"imtGestaoCursos", "imcAluno", "imrFichaDeAluno"}, {9, 10}},
    {{"MenuSV"}, {119}, 0, true, Mostrado},
    {{"MenuSV"}, {130}, 9, true, Mostrado},
    {{"MenuVS"}, {140}, 0, true, Mostrado},
    {{"MenuSV", "MenuCS", "MenuES", "MenuVS", "MenuPO", "MenuTS"}, {2, 3}, 0, true, Mostrado},
    {{"MenuSV", "MenuES"}, {13}, 0, true, Mostrado},
    {{"MenuSV"}, {14}, 0, true, Mostrado},
    {{"MenuES", "MenuAI"}, {107}, 0, true, Mostrado},
    {{"MenuAI"}, {7, 112}, 0, true, Mostrado},
    {{"MenuES"}, {10, 108, 109}, 0, true, Mostrado},
    {{"MenuCS"}, {10, 110, 111}, 0, true, Mostrado},
    {{"MenuSF"}, {6}, 0, true, Mostrado},
    {{"MenuLI", "MenuES", "MenuTS", "MenuVS"}, {6}, 0, true, Mostrado},
    {{"MenuVS"}, {10, 113, 114}, 0, true, Mostrado},
    {{"MenuTS"}, {8, 115, 116, 126}, 0, true, Mostrado},
    {{"MenuLI"}, {117}, 0, true, Mostrado},
    {{"MenuTS", "MenuCD"}, {118}, 12, true, Mostrado},
    {{"MenuAS"}, {9, 120}, 0, true, Mostrado},
    {{"MenuPO"}, {2, 3, 10, 11, 114}, 0, true, Mostrado},
    {{"MenuOB"}, {2, 3, 12, 118, 121}, 0, true, Mostrado},
    {{"MenuAO"}, {2, 3, 12, 118, 122}, 0, true, Mostrado},
    {{"MenuMT"}, {15, 123}, 0, true, Mostrado},
    {{"MenuPN"}, {2, 124, 126}, 0, true, Mostrado},
    {{"MenuAB"}, {2, 125, 126}, 0, true, Mostrado},
    {{"MenuES"}, {155}, 35, true, ConformeOpcao},
    {{"MenuES"}, {156}, 36, true, ConformeOpcao},
    {{}, {137}, 0, true, ConformeManutencaoIntegrada},
    {{}, {}, 0, true, Oculto},
};

// False for an empty list, so callers for which empty means "any" must test the size first. The
// comparison is case-sensitive, unlike the lookups by code and menu name.
bool contem(std::initializer_list<const char *> lista, const QString &valor)
{
    for (const char *v : lista)
        if (valor == QLatin1String(v))
            return true;
    return false;
}

bool contem(std::initializer_list<int> lista, int valor)
{
    for (int v : lista)
        if (v == valor)
            return true;
    return false;
}

// False for an empty list: a rule that names exclusions but gives no options excludes those names
// in all cases.
bool algumaLigada(std::initializer_list<int> opcoes)
{
    for (int n : opcoes)
        if (PersonalizacaoCliente(n))
            return true;
    return false;
}

bool seAplica(const TRegraDoSistema &r, const QString &menu, const QString &nome, int tag)
{
    if (r.Menus.size() && !contem(r.Menus, menu))
        return false;
    if (r.Tags.size() && !contem(r.Tags, tag))
        return false;
    // ConformeOpcao skips this test because there the option is the answer, not a condition. For
    // Tag 155 in MenuES the rule applies even with option 35 off, and ItemPertenceAoSistema then
    // returns false from it.
    if (r.Opcao && r.Resultado != ConformeOpcao && PersonalizacaoCliente(r.Opcao) != r.Ligada)
        return false;
    // An excluded name makes the rule not apply, which is not yet a refusal: the search goes on.
    // For "imcAluno" with Tag 106 in MenuSV and options 9 and 10 off, no later rule shows it, so
    // the closing rule hides it. With either option on, this rule shows it.
    return !contem(r.NomesExcluidos, nome) || algumaLigada(r.OpcoesQueIncluem);
}

} // namespace

bool EhMenuPrincipal(const QString &nome)
{
    // The bare name "Menu" counts as a main menu although no system in the table has it.
    if (nome.compare(QLatin1String("Menu"), Qt::CaseInsensitive) == 0)
        return true;
    for (const TSistema &s : kSistemas)
        if (nome.compare(QLatin1String(s.Menu), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString MenuDoSistema(const QString &codigo)
{
    const TSistema *s = SistemaPorCodigo(codigo);
    // Empty for an unknown code.
    return s ? QLatin1String(s->Menu) : QString();
}

std::span<const TSistema> SistemasDoMenu()
{
    // The span views the static table, so it and its elements stay valid for the whole run.
    return kSistemas;
}

const TSistema *SistemaPorCodigo(const QString &codigo)
{
    // Case is ignored, so "sf" finds the "SF" row.
    for (const TSistema &s : kSistemas)
        if (codigo.compare(QLatin1String(s.Codigo), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const TSistema *SistemaPorTexto(const QString &texto)
{
    // Exact match, case and accents included, since the text is expected as the list shows it.
    for (const TSistema &s : kSistemas)
        if (texto == QString::fromUtf8(s.TextoDaLista))
            return &s;
    return nullptr;
}

bool ItemPertenceAoSistema(const QString &menu, const QString &nome, int tag, bool manutencaoIntegrada)
{
    // A more specific rule has to stand above a broader one, and the last rule, with both lists
    // empty, has to stay last because it hides whatever reaches it. Tag 130 in MenuSV is shown
    // with option 9 on; with it off the rule is skipped and the item falls to that last rule.
    for (const TRegraDoSistema &r : kRegras) {
        if (!seAplica(r, menu, nome, tag))
            continue;
        switch (r.Resultado) {
        case Mostrado:
            return true;
        case Oculto:
            return false;
        case ConformeOpcao:
            return PersonalizacaoCliente(r.Opcao) == r.Ligada;
        case ConformeManutencaoIntegrada:
            // The caller supplies this flag; the rule for Tag 137 returns it for any menu.
            return manutencaoIntegrada;
        }
    }
    // The closing rule matches every item, so the loop decides before this point; should that rule
    // go, unmatched items would still be hidden.
    return false;
}
