// The advances offered to a new payable: the balances left by other documents' instalments, the
// proposal by the issue month, the instalments rebuilt on OK, and the chooser's window.
#include "Sf/parcelas/AdiantamentosDoDocumento.h"

#include "Repositorio/core/Excecoes.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "../ParametroDaEmpresa.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace sf;

namespace adiantamentosdodocumento_teste {

class AdiantamentosNoEditor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // 1: 600 of this month; 2: 700 of next month; 3: another person's; 4: not yet paid;
        // 5: written off; 6: 300 of which another document used 250; 7: used up.
        Sql(QStringLiteral("insert into DOCPAG (NUMINT, TIPO, FORNECEDOR, VALOR, VALORLCTO, DATAVENC, SITPGTO, SITADT) values "
                           "(1, 'Adiantamento', 70, 600, 600, '2026-03-10', 'Q', NULL), "
                           "(2, 'Credito', 70, 700, 700, '2026-04-10', 'Q', 'N'), "
                           "(3, 'Adiantamento', 71, 500, 500, '2026-03-05', 'Q', NULL), "
                           "(4, 'Adiantamento', 70, 100, 100, '2026-03-01', 'P', NULL), "
                           "(5, 'Adiantamento', 70, 100, 100, '2026-03-01', 'Q', 'B'), "
                           "(6, 'Adiantamento', 70, 300, 300, '2026-04-20', 'Q', NULL), "
                           "(7, 'Adiantamento', 70, 50, 50, '2026-03-01', 'Q', NULL), "
                           "(20, 'Comum', 70, 300, 600, '2026-03-01', 'P', NULL)"));
        Sql(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO, NUMADT) values (20, '2026-03-01', 250, 'A', 6), "
                           "(20, '2026-03-02', 50, 'A', 7)"));
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }

    // A new payable of 1,000.00 issued on 02/03/2026 to person 70.
    static std::unique_ptr<TEdicaoDocFinanceiro> Novo(double valor = 1000)
    {
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 0, 1, QStringLiteral("DOCPAG"));
        db::Dataset &m = e->TabelaEdicao;
        if (!m.isEditing())
            m.edit();
        m.fieldByName(QStringLiteral("FORNECEDOR")).setValue(70);
        m.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2026, 3, 2), QTime()));
        m.fieldByName(QStringLiteral("VALORLCTO")).setValue(valor);
        m.fieldByName(QStringLiteral("VALOR")).setValue(valor);
        m.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("P"));
        if (!e->Vencimentos()->isActive())
            e->Vencimentos()->open();
        return e;
    }

    static QStringList Texto(const std::vector<TAdiantamentoDisponivel> &lista)
    {
        QStringList r;
        for (const TAdiantamentoDisponivel &a : lista)
            r << QStringLiteral("%1:%2%3%4").arg(a.Numint).arg(a.Saldo).arg(a.Vincular ? "*" : "").arg(a.DaPessoa ? "" : " alheio");
        return r;
    }

    // The first instalment, then each further one as value/advance.
    static QStringList Parcelas(TEdicaoDocFinanceiro &e)
    {
        QStringList r{QString::number(e.TabelaEdicao.fieldByName(QStringLiteral("VALOR")).asFloat())};
        db::Dataset &p = *e.Vencimentos();
        for (p.first(); !p.eof(); p.next())
            r << QStringLiteral("%1/%2").arg(p.fieldByName(QStringLiteral("VALOR")).asFloat()).arg(p.fieldByName(QStringLiteral("NUMADT")).asInteger());
        return r;
    }
};

// The person's paid, open advances with a balance, in date order; the proposal takes those of the
// issue month until the value is covered; everyone's list shows the others' for reference only.
TEST_F(AdiantamentosNoEditor, ListaEProposta)
{
    auto lista = AdiantamentosDisponiveis(false, 70, false, 0);
    ProporAdiantamentos(lista, 1000, QDate(2026, 3, 2));
    EXPECT_EQ(Texto(lista), (QStringList{QStringLiteral("1:600*"), QStringLiteral("2:700"), QStringLiteral("6:50")}));
    ProporAdiantamentos(lista, 1000, QDate(2026, 4, 2));
    EXPECT_EQ(Texto(lista), (QStringList{QStringLiteral("1:600*"), QStringLiteral("2:700*"), QStringLiteral("6:50")}));
    auto todos = AdiantamentosDisponiveis(false, 70, true, 0);
    ProporAdiantamentos(todos, 1000, QDate(2026, 3, 2));
    EXPECT_EQ(Texto(todos), (QStringList{QStringLiteral("3:500 alheio"), QStringLiteral("1:600*"), QStringLiteral("2:700"), QStringLiteral("6:50")}));
    // The document being edited gives back what its own instalments took.
    EXPECT_EQ(Texto(AdiantamentosDisponiveis(false, 70, false, 20)),
              (QStringList{QStringLiteral("7:50"), QStringLiteral("1:600"), QStringLiteral("2:700"), QStringLiteral("6:300")}));
}

// On OK the instalments are the advances chosen, each at most its balance once, and the first
// instalment keeps the rest on the issue date; another person's advance is never used.
TEST_F(AdiantamentosNoEditor, ParcelasRefeitas)
{
    struct Caso {
        const char *nome;
        double valor;
        std::vector<std::pair<int, double>> marcados; // advance and the value of its part
        bool alheio;
        QStringList esperado;
    } casos[] = {
        {"um do mês", 1000, {{1, 600}}, false, {QStringLiteral("400"), QStringLiteral("600/1")}},
        {"dois cobrem além do valor", 1000, {{1, 600}, {2, 700}}, false, {QStringLiteral("0"), QStringLiteral("600/1"), QStringLiteral("400/2")}},
        {"duas partes de um adiantamento", 1000, {{1, 400}, {1, 400}}, false, {QStringLiteral("400"), QStringLiteral("400/1"), QStringLiteral("200/1")}},
        {"de outra pessoa", 1000, {{3, 500}}, true, {QStringLiteral("1000")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto e = Novo(c.valor);
        std::vector<TAdiantamentoDisponivel> lista;
        for (const auto &[numint, parte] : c.marcados) {
            TAdiantamentoDisponivel a;
            a.Numint = numint;
            a.Valor = parte;
            a.Saldo = numint == 1 ? 600 : numint == 2 ? 700 : 500;
            a.Data = QDate(2026, 3, 10);
            a.Vincular = true;
            a.DaPessoa = !c.alheio;
            lista.push_back(a);
        }
        AplicarAdiantamentos(*e, lista);
        EXPECT_EQ(Parcelas(*e), c.esperado);
        EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("DATAVENC")).asDateTime().date(), QDate(2026, 3, 2));
    }
}

// A document without value or issue date, or with its first instalment settled, takes none.
TEST_F(AdiantamentosNoEditor, DocumentoRecusado)
{
    struct Caso {
        const char *campo;
        QVariant valor;
        const char *mensagem;
    } casos[] = {
        {"VALORLCTO", 0.0, "Valor do documento deve ser maior que zero"},
        {"DATAEMI", QVariant(), "Data de emissão deve ser definida"},
        {"SITPGTO", QStringLiteral("Q"), "Primeira parcela não pode estar quitada"},
    };
    for (const Caso &c : casos) {
        auto e = Novo();
        e->TabelaEdicao.fieldByName(QString::fromLatin1(c.campo)).setValue(c.valor);
        try {
            ValidarDocumentoParaAdiantamentos(*e);
            ADD_FAILURE() << c.campo;
        } catch (const EErro &erro) {
            EXPECT_EQ(erro.Mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

// The window lists the proposal checked; "Mostrar todos" adds the others' advances, which cannot
// be checked; OK applies the marks as they stand.
TEST_F(AdiantamentosNoEditor, JanelaDeSelecao)
{
    auto e = Novo();
    TEdicaoDocFinanceiroAdt janela(*e);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Selecionar adiantamentos"));
    ASSERT_EQ(janela.grdAdiantamentos->rowCount(), 3);
    EXPECT_EQ(janela.grdAdiantamentos->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(janela.grdAdiantamentos->item(0, 4)->text(), QStringLiteral("1"));
    EXPECT_EQ(janela.grdAdiantamentos->item(0, 5)->text(), QStringLiteral("600,00"));
    janela.chkMostrarTodos->setChecked(true);
    ASSERT_EQ(janela.grdAdiantamentos->rowCount(), 4);
    EXPECT_FALSE(janela.grdAdiantamentos->item(0, 0)->flags() & Qt::ItemIsUserCheckable);
    janela.grdAdiantamentos->item(0, 0)->setCheckState(Qt::Checked);
    janela.grdAdiantamentos->item(3, 0)->setCheckState(Qt::Checked);
    janela.LerMarcas();
    AplicarAdiantamentos(*e, janela.Lista);
    EXPECT_EQ(Parcelas(*e), (QStringList{QStringLiteral("350"), QStringLiteral("600/1"), QStringLiteral("50/6")}));
}

} // namespace adiantamentosdodocumento_teste
