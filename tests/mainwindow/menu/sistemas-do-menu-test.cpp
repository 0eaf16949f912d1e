/*
 * Checks which menu items belong to which system against a second, hand-written rule table. For
 * each combination of options, menu, Tag, item name and company parameter, regraQueDecide picks
 * the first rule that fits, esperado turns it into shown or hidden, and the result is compared
 * with the answer of ItemPertenceAoSistema. The options are global state set through
 * DefinirPersonalizacaoCliente, so the fixture turns them off after each test. A second test pins
 * the system codes, their order and the lookups by code, text and menu name.
 */
#include "Repositorio/core/Personalizacao.h"
#include "mainwindow/servicos/Menu.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The 19 system menus.
const char *const kMenusDosSistemas[] = {"MenuSF", "MenuBO", "MenuPT", "MenuCR", "MenuSV", "MenuCD", "MenuCS",
                                         "MenuES", "MenuVS", "MenuTS", "MenuAI", "MenuLI", "MenuPO", "MenuAS",
                                         "MenuAO", "MenuOB", "MenuPN", "MenuAB", "MenuMT"};

// The rules of an item's membership of a system, written down from the rule table on their own,
// not read from the program's table: rule number, system menus (none: any), Tags (none: any),
// installation options that must be on, the item names that stop the rule unless one of the
// options after them is on, and the result.
enum class Resultado { Mostrado, Oculto, SeOpcao, SeManutencaoIntegrada };
// A rule fits a case only when menus, tags and opcoesLigadas all let it through. opcoesLigadas
// needs every option it lists, while one option of salvoOpcoes is enough to lift the exclusion by
// name.
struct Regra {
    int numero;
    std::vector<std::string> menus;
    std::vector<int> tags;
    std::vector<int> opcoesLigadas;
    std::vector<std::string> nomesExcluidos;
    std::vector<int> salvoOpcoes;
    Resultado resultado;
    int opcaoDoResultado = 0;
};

using enum Resultado;
// Order matters, as the first rule that fits decides. Tag 118 in MenuTS is shown by rule 24 while
// option 12 is on; with it off no other rule takes the case until rule 35, which hides it. Rule 35
// has no condition and must stay last, or the rules behind it would be out of reach.
const std::vector<Regra> kRegras = {
    {1, {}, {0}, {}, {}, {}, Mostrado},
    {2, {"MenuSF"}, {198}, {17}, {}, {}, Mostrado},
    {3, {"MenuMT"}, {141, 101}, {12}, {}, {}, Oculto},
    {4, {"MenuSF", "MenuBO", "MenuVS"}, {1}, {}, {}, {}, Mostrado},
    {5, {"MenuSF"}, {101, 102, 103, 141}, {}, {}, {}, Mostrado},
    {6, {"MenuBO"}, {104}, {}, {}, {}, Mostrado},
    {7, {"MenuCD", "MenuAI"}, {105, 4}, {}, {}, {}, Mostrado},
    {8, {"MenuSV"}, {106, 5}, {}, {"imtGestaoCursos", "imcAluno", "imrFichaDeAluno"}, {9, 10}, Mostrado},
    {9, {"MenuSV"}, {119}, {}, {}, {}, Mostrado},
    {10, {"MenuSV"}, {130}, {9}, {}, {}, Mostrado},
    {11, {"MenuVS"}, {140}, {}, {}, {}, Mostrado},
    {12, {"MenuSV", "MenuCS", "MenuES", "MenuVS", "MenuPO", "MenuTS"}, {2, 3}, {}, {}, {}, Mostrado},
    {13, {"MenuSV", "MenuES"}, {13}, {}, {}, {}, Mostrado},
    {14, {"MenuSV"}, {14}, {}, {}, {}, Mostrado},
    {15, {"MenuES", "MenuAI"}, {107}, {}, {}, {}, Mostrado},
    {16, {"MenuAI"}, {7, 112}, {}, {}, {}, Mostrado},
    {17, {"MenuES"}, {10, 108, 109}, {}, {}, {}, Mostrado},
    {18, {"MenuCS"}, {10, 110, 111}, {}, {}, {}, Mostrado},
    {19, {"MenuSF"}, {6}, {}, {}, {}, Mostrado},
    {20, {"MenuLI", "MenuES", "MenuTS", "MenuVS"}, {6}, {}, {}, {}, Mostrado},
    {21, {"MenuVS"}, {10, 113, 114}, {}, {}, {}, Mostrado},
    {22, {"MenuTS"}, {8, 115, 116, 126}, {}, {}, {}, Mostrado},
    {23, {"MenuLI"}, {117}, {}, {}, {}, Mostrado},
    {24, {"MenuTS", "MenuCD"}, {118}, {12}, {}, {}, Mostrado},
    {25, {"MenuAS"}, {9, 120}, {}, {}, {}, Mostrado},
    {26, {"MenuPO"}, {2, 3, 10, 11, 114}, {}, {}, {}, Mostrado},
    {27, {"MenuOB"}, {2, 3, 12, 118, 121}, {}, {}, {}, Mostrado},
    {28, {"MenuAO"}, {2, 3, 12, 118, 122}, {}, {}, {}, Mostrado},
    {29, {"MenuMT"}, {15, 123}, {}, {}, {}, Mostrado},
    {30, {"MenuPN"}, {2, 124, 126}, {}, {}, {}, Mostrado},
    {31, {"MenuAB"}, {2, 125, 126}, {}, {}, {}, Mostrado},
    {32, {"MenuES"}, {155}, {}, {}, {}, SeOpcao, 35},
    {33, {"MenuES"}, {156}, {}, {}, {}, SeOpcao, 36},
    {34, {}, {137}, {}, {}, {}, SeManutencaoIntegrada},
    {35, {}, {}, {}, {}, {}, Oculto},
};

// Every option a rule reads.
const int kOpcoes[] = {9, 10, 12, 17, 35, 36};

template <class T> bool em(const std::vector<T> &lista, const T &valor)
{
    for (const T &v : lista)
        if (v == valor)
            return true;
    return false;
}

struct Caso {
    std::string menu;
    std::string nome;
    int tag;
    std::set<int> ligadas;
    bool manutencaoIntegrada;
};

const Regra &regraQueDecide(const Caso &c)
{
    for (const Regra &r : kRegras) {
        if (!r.menus.empty() && !em(r.menus, c.menu))
            continue;
        if (!r.tags.empty() && !em(r.tags, c.tag))
            continue;
        // Starts true, so a rule without required options passes; one option that is off is enough
        // to fail it.
        bool opcoes = true;
        for (int n : r.opcoesLigadas)
            opcoes = opcoes && c.ligadas.count(n);
        if (!opcoes)
            continue;
        bool salvo = false;
        for (int n : r.salvoOpcoes)
            salvo = salvo || c.ligadas.count(n);
        // An excluded name skips this rule alone, and later ones still get their turn. imcAluno
        // with Tag 5 in MenuSV falls through to rule 35 and is hidden while options 9 and 10 are
        // off; with either on, rule 8 shows it.
        if (em(r.nomesExcluidos, c.nome) && !salvo)
            continue;
        return r;
    }
    return kRegras.back();
}

bool esperado(const Caso &c, const Regra &r)
{
    switch (r.resultado) {
    case Mostrado:
        return true;
    case Oculto:
        return false;
    case SeOpcao:
        // The rule still decides when the option is off, and the answer is then hidden: Tag 155 in
        // MenuES follows option 35.
        return c.ligadas.count(r.opcaoDoResultado) > 0;
    case SeManutencaoIntegrada:
        return c.manutencaoIntegrada;
    }
    return false;
}

std::string descrever(const Caso &c)
{
    std::string s = c.menu + " " + c.nome + " Tag " + std::to_string(c.tag) + " opções {";
    for (int n : c.ligadas)
        s += " " + std::to_string(n);
    return s + " } ManutençãoIntegrada " + (c.manutencaoIntegrada ? "S" : "N");
}

class RegrasDosSistemas : public ::testing::Test {
protected:
    // The options are global and the big test ends with all six on, so without this the next test
    // would inherit them.
    void TearDown() override { DesligarTodasAsPersonalizacoes(); }
};

// Every system menu, every Tag a rule names or the menu uses (and some none names), the names
// rule 8 leaves out and an ordinary one, every combination of the options the rules read and
// both values of the company parameter.
TEST_F(RegrasDosSistemas, ItemPertenceAoSistemaSegueATabelaDeRegras)
{
    // No rule names these four Tags, so they run through to the final rule.
    std::set<int> tags = {-1, -5, 150, 199};
    for (const Regra &r : kRegras)
        tags.insert(r.tags.begin(), r.tags.end());
    for (const TItemDeMenu &item : ItensDoMenu())
        tags.insert(item.Tag);
    const char *const nomes[] = {"imtGestaoCursos", "imcAluno", "imrFichaDeAluno", "imTabelaIRRF"};

    std::map<int, std::set<std::string>> decididas; // rule -> the systems where it decided a case
    int casos = 0, falhas = 0;
    // Bit i stands for kOpcoes[i], which gives 64 rounds for six options. Mask 5 has bits 0 and 2
    // set and so turns on options 9 and 12.
    for (int mascara = 0; mascara < 1 << std::size(kOpcoes); ++mascara) {
        std::set<int> ligadas;
        for (int i = 0; i < int(std::size(kOpcoes)); ++i) {
            // Off values are written too, or an option from the round before would stay on and no
            // longer agree with ligadas.
            DefinirPersonalizacaoCliente(kOpcoes[i], mascara & (1 << i));
            if (mascara & (1 << i))
                ligadas.insert(kOpcoes[i]);
        }
        for (const char *menu : kMenusDosSistemas)
            for (int tag : tags)
                for (const char *nome : nomes)
                    for (bool manutencaoIntegrada : {true, false}) {
                        const Caso c{menu, nome, tag, ligadas, manutencaoIntegrada};
                        const Regra &r = regraQueDecide(c);
                        decididas[r.numero].insert(menu);
                        ++casos;
                        const bool e = esperado(c, r);
                        // Every mismatch is counted but only the first 20 are printed; ++falhas
                        // runs just when the answers differ.
                        if (ItemPertenceAoSistema(QLatin1String(menu), QLatin1String(nome), tag, manutencaoIntegrada)
                                != e
                            && ++falhas <= 20)
                            ADD_FAILURE() << descrever(c) << ": a regra " << r.numero << " diz "
                                          << (e ? "mostrado" : "oculto");
                    }
    }
    EXPECT_EQ(falhas, 0) << "de " << casos << " casos";

    // The cases reach every rule in every system it names.
    for (const Regra &r : kRegras) {
        const std::vector<std::string> menus =
            r.menus.empty() ? std::vector<std::string>(std::begin(kMenusDosSistemas), std::end(kMenusDosSistemas))
                            : r.menus;
        for (const std::string &menu : menus) {
            // operator[] makes an empty set for a rule that decided nothing, so such a rule fails
            // here instead of passing unseen. This catches a rule shadowed by an earlier one.
            EXPECT_TRUE(decididas[r.numero].count(menu)) << "regra " << r.numero << " em " << menu;
        }
    }
}

// The system codes and their menus, in the table's order.
TEST_F(RegrasDosSistemas, CodigosEMenus)
{
    const char *const codigos[] = {"SF", "BO", "PT", "CR", "SV", "CD", "CS", "ES", "VS", "TS",
                                   "AI", "LI", "PO", "AS", "AO", "OB", "PN", "AB", "MT"};
    // Stops here on a different size, since the loop indexes both lists.
    ASSERT_EQ(SistemasDoMenu().size(), std::size(codigos));
    for (size_t i = 0; i < std::size(codigos); ++i) {
        EXPECT_STREQ(SistemasDoMenu()[i].Codigo, codigos[i]);
        EXPECT_STREQ(SistemasDoMenu()[i].Menu, kMenusDosSistemas[i]);
        // Lower case must find the same entry, and the address is compared, so a lookup has to
        // return the table's own element.
        EXPECT_EQ(SistemaPorCodigo(QString::fromLatin1(codigos[i]).toLower()), &SistemasDoMenu()[i]);
        EXPECT_EQ(SistemaPorTexto(QString::fromUtf8(SistemasDoMenu()[i].TextoDaLista)), &SistemasDoMenu()[i]);
        EXPECT_TRUE(EhMenuPrincipal(QString::fromLatin1(kMenusDosSistemas[i]).toUpper()));
    }
    EXPECT_TRUE(EhMenuPrincipal(QStringLiteral("menu")));
    EXPECT_FALSE(EhMenuPrincipal(QStringLiteral("MenuXX")));
    EXPECT_EQ(SistemaPorCodigo(QStringLiteral("XX")), nullptr);
    EXPECT_EQ(MenuDoSistema(QStringLiteral("XX")), QString());
}

} // namespace
