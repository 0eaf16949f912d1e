// What an item counts in its document: the table's differences on a header, payables and
// running totals kept in memory, then the hooks on the editor over a real company, where random
// edits, cancels and deletes must leave the document as a recount of its items.
#include "Sf/itens/ContribuicoesDosItens.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "../ParametroDaEmpresa.h"
#include "platform/db/Connection.h"
#include "platform/db/Session.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

#include <QMap>

#include <map>
#include <random>

using namespace sf;

namespace contribuicoes_teste {

// One item as a map from column name to number, with its CFOP apart as the only text. A test lists
// just the columns that matter to it, because a column left out reads as zero.
struct Linha {
    std::map<QString, double> Numeros;
    QString CFOP;
};

// Builds the reader that LerContribuicoes takes its values through. The number and text lookups
// hold l by reference, so the Linha must outlive the reader, and a change made to it shows in
// later reads. The list of non-financial CFOPs is copied into its lookup.
LeitorDoItem Leitor(const Linha &l, const QString &cfopDoCabecalho = {}, QStringList naoFinanceiros = {})
{
    LeitorDoItem r;
    r.Numero = [&l](const QString &c) {
        const auto i = l.Numeros.find(c);
        return i == l.Numeros.end() ? 0.0 : i->second;
    };
    r.Texto = [&l](const QString &c) { return c == u"CODFIS" ? l.CFOP : QString(); };
    // A CFOP missing from the list counts as financial, so with the default empty list every item
    // is financial.
    r.CFOPNaoFinanceiro = [naoFinanceiros](const QString &c) { return naoFinanceiros.contains(c); };
    r.CFOPDoCabecalho = cfopDoCabecalho;
    return r;
}

// A header, three payables and the running totals, all in memory.
class Alvos : public AlvosDoItem {
public:
    MembrosDosTributos Totais;
    // Both reading and writing go through operator[], so even a read of an absent column creates
    // it with 0. The tests use this: comparing the whole map, or asking count for a column, also
    // shows whether the column was touched.
    std::map<std::string, double> Cabecalhos;
    // A payable exists when its key is here. The tests put in the ones they need beforehand;
    // reading the value of an absent one would create it with 0 and make it exist from then on.
    std::map<Pagavel, double> Pagaveis;
    // A payable with no entry here is pending, since operator[] gives false for a new key. A test
    // writes true only to settle one.
    std::map<Pagavel, bool> Quitados;
    int Avisos = 0;
    MembrosDosTributos &Acumulados() override { return Totais; }
    double Cabecalho(const char *c) override { return Cabecalhos[c]; }
    void DefinirCabecalho(const char *c, double v) override { Cabecalhos[c] = v; }
    bool PagavelExiste(Pagavel p) override { return Pagaveis.count(p) > 0; }
    bool PagavelPendente(Pagavel p) override { return !Quitados[p]; }
    double ValorDoPagavel(Pagavel p) override { return Pagaveis[p]; }
    void DefinirPagavel(Pagavel p, double v) override { Pagaveis[p] = v; }
    void PagavelQuitado(Pagavel) override { ++Avisos; }
};

// An item with a non-zero amount in many tax columns, so that different document kinds find
// something to count. Amounts such as the ISS are per unit: with QTDE 2, an ISS of 2.5 adds 5 to
// its target.
Linha ItemDeServico()
{
    return {{{"QTDE", 2}, {"VALOR", 50}, {"IPI", 1.25}, {"ISS", 2.5}, {"IRRF", 0.75}, {"ValorSegSocial", 5.5},
             {"BaseSegSocial", 50}, {"CSLLRetida", 0.5}, {"COFINSRetida", 1.5}, {"PISRetido", 0.325},
             {"CMV", 30}, {"BASEIPI", 50}, {"ICM", 9}, {"ICMS", 9}, {"BASECALC", 50}, {"FCP", 1},
             {"LF_SUBSTRB", 3}, {"LF_SUBTRIB", 3}, {"PesoBruto", 12.5}, {"PesoLiquido", 11}, {"Frete", 4}},
            QStringLiteral("5949")};
}

// Value and IPI must be rounded apart. Summed first, 1.005 + 0.315 gives 1.32, while the rounded
// parts 1.01 + 0.32 give the expected 1.33.
TEST(ContribuicoesDosItens, TresVezesZeroTrezentosETrintaECincoDaUmEUm)
{
    CondicoesDoItem c;
    c.Tipo = 14;
    c.Receber = true;
    const Linha l{{{"QTDE", 3}, {"VALOR", 0.335}, {"IPI", 0.105}}, {}};
    const ValoresDoItem v = LerContribuicoes(c, Leitor(l));
    // each product rounded on its own: 1.005 → 1.01 and 0.315 → 0.32
    EXPECT_NEAR(v[Contribuicao::Total], 1.33, 1e-9);
    Alvos a;
    // Empty values on the left stand for an item that was not there before, so the whole of v is
    // the difference. Applying it twice acts as two equal items, 1.33 + 1.33 = 2.66.
    AplicarDiferencas(c, {}, v, a);
    AplicarDiferencas(c, {}, v, a);
    // the header's TOTITENS is the rounded running sum
    EXPECT_NEAR(a.Totais.TotalItensComIPI, 2.66, 1e-9);
    EXPECT_NEAR(a.Cabecalhos["TOTITENS"], 2.66, 1e-9);
}

// Adding and taking out are one rule: whatever the kind and settings, an item added then
// removed leaves every target where it stood, and passing through unchanged touches nothing.
TEST(ContribuicoesDosItens, TirarOItemDesfazOQueEleAcrescentou)
{
    struct Caso {
        const char *nome;
        int tipo;
        bool receber;
        // Sets the flags of the case once Tipo and Receber are filled in. A plain function pointer
        // is enough because the lambdas in the table capture nothing.
        void (*ajuste)(CondicoesDoItem &);
    };
    const Caso casos[] = {
        {"service sale", 1, true, [](CondicoesDoItem &) {}},
        {"service sale, customer withholds", 1, true, [](CondicoesDoItem &c) { c.ISSRetido = true; }},
        {"sale and service, all taxes", 42, true,
         [](CondicoesDoItem &c) { c.CalculaICMS = c.CalculaIPI = c.ContabilizaCMV = c.CFOPNoCabecalho = true; }},
        {"sale with packagings and freight", 14, true,
         [](CondicoesDoItem &c) { c.UsaEmbalagem = c.UsarFretePorItem = c.CalculaICMS = true; }},
        {"entry", 7, false, [](CondicoesDoItem &c) { c.CalculaICMS = c.CFOPNoCabecalho = true; }},
        {"contracted service, retaining", 4, false,
         [](CondicoesDoItem &c) { c.RetemISSNaContratacao = c.RetentorTributosContratacao = c.FornecedorRetemCSLL = true; }},
        {"RPA", 5, false, [](CondicoesDoItem &) {}},
        {"entry and service", 47, false, [](CondicoesDoItem &c) { c.RetemISSNaContratacao = true; }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CondicoesDoItem c;
        c.Tipo = k.tipo;
        c.Receber = k.receber;
        k.ajuste(c);
        const Linha l = ItemDeServico();
        // The item's own CFOP, 5949, is listed as non-financial while the header's 5102 is not, so
        // the cases that turn CFOPNoCabecalho on also send the total through the discount not
        // included.
        const ValoresDoItem v = LerContribuicoes(c, Leitor(l, QStringLiteral("5102"), {QStringLiteral("5949")}));
        Alvos a;
        a.Pagaveis = {{Pagavel::ISS, 100}, {Pagavel::IRRF, 10}, {Pagavel::INSS, 20}};
        // Starting from 7, and from non-zero payables above, tells a target put back to its former
        // value from one merely reset to zero.
        a.Cabecalhos["DESPESAS"] = 7;
        const Alvos antes = a;
        // The same values before and after make no difference to apply. The map comparison on the
        // next line is strict: a column read without need would appear with 0 and fail it.
        EXPECT_FALSE(AplicarDiferencas(c, v, v, a).TotalAlterado);
        EXPECT_EQ(a.Cabecalhos, antes.Cabecalhos);
        const EfeitoNoDocumento efeito = AplicarDiferencas(c, {}, v, a);
        EXPECT_TRUE(efeito.TotalAlterado);
        // Proves that the item did reach the header. Without this, the removal below could pass by
        // having nothing to undo.
        EXPECT_NE(a.Cabecalhos, antes.Cabecalhos);
        AplicarDiferencas(c, v, {}, a);
        // Columns created while the item was added have no earlier value, so they must come back
        // to 0; the others must return to what the copy holds, such as 7 for DESPESAS.
        for (const auto &[coluna, valor] : a.Cabecalhos)
            EXPECT_NEAR(valor, antes.Cabecalhos.count(coluna) ? antes.Cabecalhos.at(coluna) : 0.0, 1e-9) << coluna;
        for (const auto &[p, valor] : a.Pagaveis)
            EXPECT_NEAR(valor, antes.Pagaveis.at(p), 1e-9) << TipoDoPagavel(p).toStdString();
        const tributos::TotaisDoDocumento &t = a.Totais;
        for (double tributos::TotaisDoDocumento::*m :
             {&tributos::TotaisDoDocumento::TotalItensComIPI, &tributos::TotaisDoDocumento::TotalICMS,
              &tributos::TotaisDoDocumento::TotalIPI, &tributos::TotaisDoDocumento::TotalSubstituicao})
            EXPECT_NEAR(t.*m, 0, 1e-9);
        EXPECT_NEAR(a.Totais.TotalCMV, 0, 1e-9);
    }
}

// Where an item's withholdings go, kind by kind: the header, the pending payable, nowhere.
TEST(ContribuicoesDosItens, DestinoDasRetencoes)
{
    struct Caso {
        const char *nome;
        int tipo;
        bool receber, issRetido, quitado;
        double despesas, iss; // the header's DESPESAS and the ISS payable after the item
        int avisos;
    };
    // The item's ISS is 2 × 2.5 = 5. It shows either as 5 in DESPESAS, or as 105 in the payable
    // that starts at 100, or in neither when the payable is settled or the kind of document does
    // not count it.
    const Caso casos[] = {
        {"the customer withholds: an expense of the sale", 1, true, true, false, 5, 100, 0},
        {"otherwise the pending payable", 1, true, false, false, 0, 105, 0},
        {"a settled payable keeps its value and warns", 1, true, false, true, 0, 100, 1},
        {"RPA goes to its payable", 5, false, false, false, 0, 105, 0},
        {"a contracted service without the company's withholding keeps the payable", 4, false, false, false, 0, 100, 0},
        {"a goods sale has no ISS", 14, true, true, false, 0, 100, 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CondicoesDoItem c;
        c.Tipo = k.tipo;
        c.Receber = k.receber;
        c.ISSRetido = k.issRetido;
        Alvos a;
        // Only the ISS payable is put in place, so the item's IRRF and social security find no
        // payable of their own in this test.
        a.Pagaveis = {{Pagavel::ISS, 100}};
        a.Quitados[Pagavel::ISS] = k.quitado;
        const Linha l = ItemDeServico();
        AplicarDiferencas(c, {}, LerContribuicoes(c, Leitor(l)), a);
        EXPECT_NEAR(a.Cabecalhos["DESPESAS"], k.despesas, 1e-9);
        EXPECT_NEAR(a.Pagaveis[Pagavel::ISS], k.iss, 1e-9);
        EXPECT_EQ(a.Avisos, k.avisos);
    }
}

// Changes an item already counted, so only differences may move the targets. With QTDE 2, IRRF
// goes from 0.75 to 1 and adds 0.5, and CSLL goes from 0.5 to 1 and adds 1, taking the header from
// 3 to 4. PIS, which this supplier does not retain, ends at 0 instead of keeping the 3 the header
// had.
TEST(ContribuicoesDosItens, RetencoesDaContratacao)
{
    CondicoesDoItem c;
    c.Tipo = 4;
    c.RetentorTributosContratacao = true;
    c.FornecedorRetemCSLL = true; // PIS not retained by this supplier
    Alvos a;
    a.Cabecalhos["PISRetido"] = 3;
    a.Cabecalhos["CSLLRetida"] = 3;
    a.Pagaveis = {{Pagavel::IRRF, 0}};
    // a zeroed IRRF payable takes the items' IRRF back before the difference
    a.Totais.TotalIRRFItens = 8;
    Linha l = ItemDeServico();
    // The values must be read before the line is changed, because the reader looks at the live
    // Linha. The result is held by value and keeps the old amounts as the left side of the
    // difference.
    const ValoresDoItem antes = LerContribuicoes(c, Leitor(l));
    l.Numeros["IRRF"] = 1;
    l.Numeros["PISRetido"] = 1;
    l.Numeros["CSLLRetida"] = 1;
    const EfeitoNoDocumento efeito = AplicarDiferencas(c, antes, LerContribuicoes(c, Leitor(l)), a);
    EXPECT_NEAR(a.Pagaveis[Pagavel::IRRF], 8 + 0.5, 1e-9);
    EXPECT_NEAR(a.Totais.TotalIRRFItens, 8.5, 1e-9);
    EXPECT_NEAR(a.Cabecalhos["PISRetido"], 0, 1e-9);
    EXPECT_NEAR(a.Cabecalhos["CSLLRetida"], 4, 1e-9);
    EXPECT_TRUE(efeito.Reclassificar);
    // QTDE, VALOR and IPI stayed the same, so the item total did not move although the
    // withholdings did.
    EXPECT_FALSE(efeito.TotalAlterado);
    EXPECT_TRUE(efeito.RetencaoAlterada);
}

// A CFOP that is not financial moves the item's total into the discount not included; a
// financial one moves it back out; an unknown one counts as financial.
TEST(ContribuicoesDosItens, CFOPNaoFinanceiro)
{
    CondicoesDoItem c;
    c.Tipo = 14;
    c.Receber = true;
    c.CFOPNoCabecalho = true;
    Linha l{{{"QTDE", 2}, {"VALOR", 10}}, QStringLiteral("5949")};
    const QStringList naoFinanceiros{QStringLiteral("5949")};
    Alvos a;
    ValoresDoItem v = LerContribuicoes(c, Leitor(l, QStringLiteral("5102"), naoFinanceiros));
    AplicarDiferencas(c, {}, v, a);
    EXPECT_NEAR(a.Cabecalhos["DescontoNaoIncluso"], 20, 1e-9);
    l.CFOP = QStringLiteral("5102");
    const ValoresDoItem financeiro = LerContribuicoes(c, Leitor(l, QStringLiteral("5102"), naoFinanceiros));
    // The item goes from 20 not financial to 0, so the difference is -20 and the header returns
    // from 20 to 0.
    AplicarDiferencas(c, v, financeiro, a);
    EXPECT_NEAR(a.Cabecalhos["DescontoNaoIncluso"], 0, 1e-9);
    // an item without its own CFOP takes the header's
    l.CFOP.clear();
    v = LerContribuicoes(c, Leitor(l, QStringLiteral("5949"), naoFinanceiros));
    EXPECT_NEAR(v[Contribuicao::NaoFinanceiro], 20, 1e-9);
    // The setting is consulted when the differences are applied: v still carries the 20 read while
    // it was on. A fresh Alvos is needed because the earlier one already has the column, and a
    // count of 0 shows that it was neither read nor written.
    c.CFOPNoCabecalho = false;
    Alvos b;
    AplicarDiferencas(c, {}, v, b);
    EXPECT_EQ(b.Cabecalhos.count("DescontoNaoIncluso"), 0u);
}

// --- On the editor.

class ContribuicoesNoEditor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it has to be
        // checked here before ModuloDados is dereferenced.
        if (HasFatalFailure() || !ModuloDados)
            return;
        // Turned off again in TearDown, before the base closes down, so that what a test sets up
        // does not carry over to the next one.
        DesligarTodasAsPersonalizacoes();
        for (const char *coluna : {"DadosFiscaisEmCompraVenda", "DadosFiscaisEmCompra"})
            ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, "Nenhum"));
        // One CFOP marked not financial and one marked financial. The editor tests move items
        // between the two and follow DescontoNaoIncluso.
        ModuloDados->Geral.execute(QStringLiteral(
            "insert into CODFIS (CODFIS, DESCCOD, NATUREZA, EFinanceiro) values ('5949', 'Remessa', 'S', 'N')\n"
            "insert into CODFIS (CODFIS, DESCCOD, NATUREZA, EFinanceiro) values ('5102', 'Venda', 'S', 'S')"));
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    // Puts the dataset in edit only when it is not there yet, so several calls in a row fill the
    // same row. Posting or cancelling is left to the caller.
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    // The item totals recounted from the rows, each product rounded.
    static double Recontagem(db::Dataset &itens)
    {
        double total = 0;
        // The walk below moves the cursor, so the current row is marked and returned to
        // afterwards, provided the mark is still valid.
        const db::Bookmark marca = itens.bookmark();
        for (itens.first(); !itens.eof(); itens.next())
            total += Arredondar(itens.fieldByName(QStringLiteral("QTDE")).asFloat() * itens.fieldByName(QStringLiteral("VALOR")).asFloat())
                     + Arredondar(itens.fieldByName(QStringLiteral("QTDE")).asFloat() * itens.fieldByName(QStringLiteral("IPI")).asFloat());
        if (marca && itens.bookmarkValid(marca))
            itens.gotoBookmark(marca);
        return total;
    }
};

// Random edits typed in the grid, cancels and deletes: the header's TOTITENS and the running
// total always match a recount of the rows.
TEST_F(ContribuicoesNoEditor, EdicoesAleatoriasIgualamARecontagem)
{
    for (const auto &[tipo, tabela] : {std::pair{14, "DOCREC"}, std::pair{1, "DOCREC"}, std::pair{7, "DOCPAG"}}) {
        SCOPED_TRACE(tipo);
        TEdicaoDocFinanceiro e(nullptr, tipo, 1, QString::fromLatin1(tabela));
        ASSERT_FALSE(e.NaoInicializado());
        e.Interativo = false;
        // The header must be in edit while items change, because the item hooks write TOTITENS
        // into it.
        if (!e.TabelaEdicao.isEditing())
            e.TabelaEdicao.edit();
        db::Dataset *itens = e.ItensDoDocumento();
        ASSERT_TRUE(itens && itens->isActive());
        // A fixed seed for each document kind makes the run repeatable, so a failure reported at a
        // given step can be reproduced with the same standard library.
        std::mt19937 sorte(20260 + tipo);
        // The action draws 0 to 3 to append, 4 to 7 to change a row and 8 or 9 to delete one.
        // Within these, 0 cancels the new row and 5 cancels the change, which must leave the
        // totals as they were.
        std::uniform_int_distribution<int> acao(0, 9), centavos(1, 99999), quantidade(1, 40);
        for (int passo = 0; passo < 120; ++passo) {
            const int a = acao(sorte);
            // An empty grid leaves nothing to change or delete, so it appends whatever was drawn.
            // This also keeps recordCount above zero for the remainders taken below.
            if (a <= 3 || itens->isEmpty()) {
                itens->append();
                Por(*itens, "QTDE", quantidade(sorte) / 4.0);
                Por(*itens, "VALOR", centavos(sorte) / 1000.0);
                if (a == 0)
                    itens->cancel();
                else
                    itens->post();
            } else if (a <= 7) {
                itens->first();
                // From the first row, the remainder moves 0 to recordCount - 1 rows, so the cursor
                // always lands on an existing one.
                itens->moveBy(centavos(sorte) % itens->recordCount());
                // Thirds and sevenths have no finite decimal form, so the products depend on
                // rounding being done the same way in the hooks and in the recount.
                Por(*itens, a == 4 ? "QTDE" : "VALOR", a == 4 ? quantidade(sorte) / 3.0 : centavos(sorte) / 700.0);
                if (a == 5)
                    itens->cancel();
                else
                    itens->post();
            } else {
                itens->first();
                itens->moveBy(centavos(sorte) % itens->recordCount());
                itens->remove();
            }
            const double recontagem = Recontagem(*itens);
            // The running total is compared after every step, so an error is reported where it
            // arises and cannot be hidden by a later one. The tolerance leaves room for
            // floating-point residue from many additions and subtractions.
            ASSERT_NEAR(e.TotalItensComIPI, recontagem, 1e-6) << "step " << passo;
            ASSERT_NEAR(e.TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), Arredondar(recontagem), 1e-9)
                << "step " << passo;
        }
        // entering and leaving a row unchanged changes nothing
        const double antes = e.TotalItensComIPI;
        itens->first();
        itens->edit();
        itens->post();
        EXPECT_NEAR(e.TotalItensComIPI, antes, 1e-9);

        // the database's own check of the items total counts the rows as the hooks do: each
        // row as its columns keep it (quantities to 4 places), value and IPI rounded apart
        const QString t = QString::fromLatin1(tabela);
        double guardado = 0;
        for (itens->first(); !itens->eof(); itens->next()) {
            // A quantity of 10 / 3 counts here as 3.3333, the same four places written by the
            // insert below, so both sides multiply the same numbers.
            const double q = ArredondarCasas(itens->fieldByName(QStringLiteral("QTDE")).asFloat(), 4);
            guardado += Arredondar(q * ArredondarCasas(itens->fieldByName(QStringLiteral("VALOR")).asFloat(), 6))
                        + Arredondar(q * ArredondarCasas(itens->fieldByName(QStringLiteral("IPI")).asFloat(), 6));
        }
        db::Dataset novo;
        novo.setConnection(&ModuloDados->Empresa);
        ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into %1 (Tipo, DATAEMI, TOTITENS) values ('X', '2026-05-10', %2)")
                                            .arg(t, QString::number(e.TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 'f', 2)));
        // Finds the key of the header just inserted. It relies on that row having the highest
        // NUMINT, so nothing else may insert into the table in between.
        novo.setSql(QStringLiteral("select max(NUMINT) from %1").arg(t));
        novo.open();
        const int numint = novo.field(0).asInteger();
        for (itens->first(); !itens->eof(); itens->next())
            ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into %1IT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (%2, 1, %3, %4, %5)")
                                                .arg(t)
                                                .arg(numint)
                                                .arg(itens->fieldByName(QStringLiteral("QTDE")).asFloat(), 0, 'f', 4)
                                                .arg(itens->fieldByName(QStringLiteral("VALOR")).asFloat(), 0, 'f', 6)
                                                .arg(itens->fieldByName(QStringLiteral("IPI")).asFloat(), 0, 'f', 6));
        QVariantMap entradas{{QStringLiteral("NUMINT"), numint}, {QStringLiteral("Arredondar"), 0}}, saidas;
        std::vector<db::Rowset> linhas;
        ModuloDados->Empresa.session().call(ModuloDados->Empresa, t == u"DOCREC" ? QStringLiteral("VerificaTotitensDocrec") : QStringLiteral("VerificaTotitensDocpag"),
                                            entradas, saidas, linhas);
        // The procedure's sum is checked against the rows as stored, not against the editor's
        // total, since cutting a quantity to four places can change a rounded product.
        EXPECT_NEAR(saidas.value(QStringLiteral("VALORITENS")).toDouble(), guardado, 0.005);
        EXPECT_NEAR(saidas.value(QStringLiteral("TOTITENS")).toDouble(), e.TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 0.005);
    }
}

// The item contract for programs: a new row and a change under the hooks, a failing fill leaving
// the document as it was, a header in browse refused.
TEST_F(ContribuicoesNoEditor, ContratoDoItemParaProgramas)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    e.Interativo = false;
    if (!e.TabelaEdicao.isEditing())
        e.TabelaEdicao.edit();
    Por(e.TabelaEdicao, "CODFIS", QStringLiteral("5102"));
    db::Dataset &itens = *e.ItensDoDocumento();
    const auto preencher = [](double q, double v, const char *cfop) {
        // Captures by value because the returned fill runs after preencher has returned. The CFOP
        // is kept as a pointer, which holds only because the callers pass string literals.
        return [=](db::Dataset &d) {
            d.fieldByName(QStringLiteral("QTDE")).setValue(q);
            d.fieldByName(QStringLiteral("VALOR")).setValue(v);
            d.fieldByName(QStringLiteral("CODFIS")).setValue(QString::fromLatin1(cfop));
        };
    };
    // The two items give 3 × 0.335 = 1.005, rounded to 1.01, and 2 × 10 = 20. Together they make
    // the 21.01 in TOTITENS, and only the second, under 5949, goes into the 20 not included.
    e.AlterarItemDoDocumento(true, preencher(3, 0.335, "5102"));
    e.AlterarItemDoDocumento(true, preencher(2, 10, "5949"));
    const auto totitens = [&] { return e.TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(); };
    const auto naoIncluso = [&] { return e.TabelaEdicao.fieldByName(QStringLiteral("DescontoNaoIncluso")).asFloat(); };
    EXPECT_NEAR(totitens(), 21.01, 1e-9);
    EXPECT_NEAR(naoIncluso(), 20, 1e-9);
    // the second item's CFOP made financial takes its total back out of the discount
    e.AlterarItemDoDocumento(false, [](db::Dataset &d) { d.fieldByName(QStringLiteral("CODFIS")).setValue(QStringLiteral("5102")); });
    EXPECT_NEAR(naoIncluso(), 0, 1e-9);
    // a failure half-way leaves the document as it was, for a new row and for a changed one
    for (bool novo : {true, false}) {
        SCOPED_TRACE(novo);
        // The fill throws after setting both values, so an item worth 10000 would show in the
        // totals if it were not undone. The count of 2 rows shows that the new row is gone too,
        // and the error still reaches the caller.
        EXPECT_THROW(e.AlterarItemDoDocumento(novo,
                                              [](db::Dataset &d) {
                                                  d.fieldByName(QStringLiteral("QTDE")).setValue(100);
                                                  d.fieldByName(QStringLiteral("VALOR")).setValue(100);
                                                  throw EErro(QStringLiteral("falhou"));
                                              }),
                     EErro);
        EXPECT_EQ(itens.recordCount(), 2);
        EXPECT_NEAR(totitens(), 21.01, 1e-9);
        EXPECT_NEAR(e.TotalItensComIPI, Recontagem(itens), 1e-9);
    }
    // Cancelling takes the header out of edit, and then even a valid fill must be refused.
    e.TabelaEdicao.cancel();
    EXPECT_THROW(e.AlterarItemDoDocumento(true, preencher(1, 1, "5102")), EErro);
}

// A window routine runs the item's exit hook itself: the header follows before
// the row is posted, and the post's own exit adds nothing a second time.
TEST_F(ContribuicoesNoEditor, RotinaDaJanelaChamaOsGanchosDoItem)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    e.Interativo = false;
    if (!e.TabelaEdicao.isEditing())
        e.TabelaEdicao.edit();
    e.AlterarItemDoDocumento(true, [](db::Dataset &d) {
        d.fieldByName(QStringLiteral("QTDE")).setValue(2);
        d.fieldByName(QStringLiteral("VALOR")).setValue(10);
    });
    const auto totitens = [&] { return e.TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(); };
    ASSERT_NEAR(totitens(), 20, 1e-9);
    // The window's name serves twice: as the name of the stored program and as the object through
    // which its source calls ExecutarDepoisDeAlterarItem.
    const QString janela = e.objectName();
    db::Dataset gravar;
    gravar.setConnection(&ModuloDados->Empresa);
    gravar.setSql(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Status, Fonte, UsuarioFonte) values "
                                 "(:Nome, 'Pascal', 'Pascal', 'Ativo', :Fonte, 'admin')"));
    gravar.paramByName(QStringLiteral("Nome")).setValue(janela);
    gravar.paramByName(QStringLiteral("Fonte"))
        .setValue(QStringLiteral("unit Rotina;\nprocedure AoAlterar(var Saida: string);\nbegin\n"
                                 "  %1.ExecutarDepoisDeAlterarItem;\n"
                                 "end;\nend.")
                      .arg(janela));
    gravar.execSQL();
    db::Dataset id;
    id.setConnection(&ModuloDados->Empresa);
    id.setSql(QStringLiteral("select max(idPrgAgr) from PrgAgr"));
    id.open();
    TCompiladorPascal compilador(&e);
    compilador.CarregarPrograma(id.field(0).asInteger());
    // The event is declared only if loading the program did not already bring it, and this has to
    // come before the compilation.
    if (!compilador.ObterEventoPeloNome(QStringLiteral("AoAlterar")))
        compilador.AcrescentarEvento(QStringLiteral("AoAlterar"), QStringLiteral("\"Saida=var String\""), &e, {});
    // One slot for the routine's var parameter Saida, passed by address to ExecutarEvento.
    QVariantList saida{QString()};
    compilador.Compilar();
    db::Dataset &itens = *e.ItensDoDocumento();
    itens.edit();
    itens.fieldByName(QStringLiteral("VALOR")).setValue(15);
    // Typing the value alone does not move the header: it stays at 2 × 10 = 20 until the exit hook
    // runs.
    EXPECT_NEAR(totitens(), 20, 1e-9);
    compilador.ExecutarEvento(QStringLiteral("AoAlterar"), &saida, false);
    ASSERT_TRUE(itens.isEditing());
    // The hook applied 2 × 15 = 30 with the row still in edit. Were the difference of 10 counted
    // again at the post, the total would reach 40 instead of staying at 30.
    EXPECT_NEAR(totitens(), 30, 1e-9);
    itens.post();
    EXPECT_NEAR(totitens(), 30, 1e-9);
}

// An item a program fills is the item typed in the grid: every column the product's, the
// quantity's and the CFOP's rules set, and every field the grid works out (the product's code,
// the CFOP's description, the total, the tax summary), though the program's fill works those
// out once, at the post. Typed again after it, the total follows each value at once.
TEST_F(ContribuicoesNoEditor, ItemDeProgramaIgualAoDigitado)
{
    // The product carries its own tax data, and the branch and location are there for the header's
    // LOCAL, so the rules set off by the item have something to fill in.
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP')\n"
        "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '001')\n"
        "insert into REF (Numref, Codref, Ident, Tipo, CodICMS, ICMS, REDICMS, MVA) values (1, 'MES-01', 'Mesa', 'G', '00', 18, 10, 40)"));
    for (const auto &[tipo, tabela] : {std::pair{14, "DOCREC"}, std::pair{7, "DOCPAG"}}) {
        SCOPED_TRACE(tipo);
        TEdicaoDocFinanceiro e(nullptr, tipo, 1, QString::fromLatin1(tabela));
        ASSERT_FALSE(e.NaoInicializado());
        e.Interativo = false;
        Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
        db::Dataset &itens = *e.ItensDoDocumento();
        // Both paths set the same values in the same order, so a difference between the rows can
        // only come from the way they were filled.
        const std::vector<std::pair<const char *, QVariant>> valores{
            {"NUMREF", 1}, {"QTDE", 3}, {"VALOR", 0.335}, {"CODFIS", QStringLiteral("5949")}, {"IPI", 0.105}};
        e.AlterarItemDoDocumento(true, [&](db::Dataset &d) {
            for (const auto &[campo, v] : valores)
                d.fieldByName(QString::fromLatin1(campo)).setValue(v);
        });
        const double umItem = e.TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat();
        itens.append();
        for (const auto &[campo, v] : valores)
            Por(itens, campo, v);
        itens.post();
        ASSERT_EQ(itens.recordCount(), 2);
        EXPECT_NEAR(e.TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 2 * umItem, 1e-9);
        // Keeps the program's row by field name, calculated fields included, to compare with the
        // typed row once the cursor moves on.
        std::map<QString, QVariant> programa;
        itens.first();
        for (int i = 0; i < itens.fieldCount(); ++i)
            programa[itens.field(i).fieldName()] = itens.field(i).value();
        EXPECT_EQ(programa[QStringLiteral("Codref")].toString().trimmed(), QStringLiteral("MES-01"));
        EXPECT_EQ(programa[QStringLiteral("DESCCODFISIT")].toString().trimmed(), QStringLiteral("Remessa"));
        // 3 × 0.335 stays at 1.005 here: this field keeps more than two places and leaves the IPI
        // out, unlike the amounts added to TOTITENS.
        EXPECT_NEAR(programa[QStringLiteral("Valor Total")].toDouble(), 1.005, 1e-9);
        itens.next();
        // the row's number in the grid is the only field apart
        for (int i = 0; i < itens.fieldCount(); ++i) {
            const db::Field &f = itens.field(i);
            if (f.fieldName() == u"ID_TEMP")
                continue;
            EXPECT_EQ(f.value(), programa[f.fieldName()])
                << f.fieldName().toStdString() << ": " << f.value().toString().toStdString() << " / " << programa[f.fieldName()].toString().toStdString();
        }
        itens.first();
        Por(itens, "QTDE", 4);
        // 4 × 0.335 = 1.34 must show while the row is still in edit, before a post; the cancel
        // then drops the change.
        EXPECT_NEAR(itens.fieldByName(QStringLiteral("Valor Total")).asFloat(), 1.34, 1e-9);
        itens.cancel();
    }
}

} // namespace contribuicoes_teste
