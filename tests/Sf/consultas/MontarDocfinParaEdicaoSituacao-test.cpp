// The documents of a kind and day listed for their situation to be changed, and the change.
#include "Sf/consultas/MontarDocfinParaEdicaoSituacao.h"

#include "Sf/consultas/EdicaoSituacaoDocfin.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QRadioButton>

namespace situacao_teste {

// The caption depends on the side as well as the kind: "Nota complementar" is an outgoing fiscal
// record among receivables and an incoming one among payables, while "Venda" and "RPA" come back
// unchanged.
TEST(SelecaoParaSituacao, LegendasPorLadoETipo)
{
    struct Caso {
        bool receber;
        const char *tipo, *legenda;
    };
    const Caso casos[] = {
        {true, "Comum", "Contas a receber"},
        {true, "Venda só fiscal", "Registro fiscal de saída"},
        {true, "Bloco", "Registro fiscal de saída em bloco"},
        {true, "Nota complementar", "Registro fiscal de saída complementar"},
        {true, "Orgão Público", "Venda para órgão público"},
        {true, "Venda", "Venda"},
        {false, "Comum", "Contas a pagar"},
        {false, "Nota complementar", "Registro fiscal de entrada complementar"},
        {false, "Nota de serviço", "Contratação de serviço"},
        {false, "RPA", "RPA"},
    };
    // The table holds UTF-8 literals with accents, so both texts go through fromUtf8; the kind is
    // printed on failure to tell which case broke.
    for (const Caso &c : casos)
        EXPECT_EQ(sf::LegendaDaSelecao(c.receber, QString::fromUtf8(c.tipo)), QString::fromUtf8(c.legenda)) << c.tipo;
}

// Fixture with receivables and payables of several kinds around one day, each with its own NUMDOC,
// so a test can name the rows it expects by number alone.
class SelecaoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        // Taken from the server and not from this machine, so that the rows fall on the day the
        // window opens with even when the two clocks differ.
        dia = ModuloDados->ObterDataServidor();
        int numdoc = 1;
        // Ten receivables numbered 1 to 10, one for each situation code; 'X' is a code without a
        // name and must be listed as "Indefinido".
        for (const char *s : {"P", "Q", "T", "A", "R", "D", "I", "S", "C", "X"})
            Inserir("DOCREC", "Comum", s, dia, numdoc++);
        // From here on each row differs from those ten by day, kind or side. Orgão Público is
        // expected in the sales list, and IRRF and DIFAL among the common payables, but Entrada
        // has a list of its own.
        Inserir("DOCREC", "Comum", "P", dia.addDays(-1), 90);
        Inserir("DOCREC", "Venda", "P", dia, 91);
        Inserir("DOCREC", "Orgão Público", "P", dia, 92);
        Inserir("DOCPAG", "Comum", "P", dia, 93);
        Inserir("DOCPAG", "IRRF", "P", dia, 94);
        Inserir("DOCPAG", "DIFAL", "P", dia, 95);
        Inserir("DOCPAG", "Entrada", "P", dia, 96);
    }
    static void Inserir(const char *tabela, const char *tipo, const char *sit, const QDate &data, int numdoc)
    {
        // A table name cannot be a bound parameter, so it is put into the text; the other values
        // are bound in the order T, S, D, N.
        const QString sql = QStringLiteral("insert into %1 (Tipo, SITPGTO, DATAEMI, NUMDOC, VALORLCTO) values (:T, :S, :D, :N, 10)")
                                .arg(QString::fromLatin1(tabela));
        db::Params p;
        p.parseFrom(sql);
        p[0].setValue(QString::fromUtf8(tipo));
        p[1].setValue(QString::fromUtf8(sit));
        // The hour is 14:00, so a search by day has to allow for the time of the issue.
        p[2].setValue(QDateTime(data, QTime(14, 0)));
        p[3].setValue(numdoc);
        ModuloDados->Empresa.execute(sql, p);
    }
    // Walks the window's own dataset from the first row to the end and so moves its cursor.
    static QStringList Coluna(db::Dataset &d, const char *campo)
    {
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName(QString::fromUtf8(campo)).asString();
        return r;
    }
    QDate dia;
};

TEST_F(SelecaoNoBanco, ListaOTipoDoDiaComCadaSituacaoPorExtenso)
{
    TMontarDocfinParaEdicaoSituacao contasAReceber(nullptr, QStringLiteral("Comum"), true);
    EXPECT_EQ(contasAReceber.windowTitle(), QStringLiteral("Contas a receber: Cancelamento"));
    EXPECT_EQ(Coluna(contasAReceber.qryNotas(), "Situação"),
              (QStringList{"Entrada Pendente", "Entrada quitada", "Transferido", "Agrupado", "Renegociado", "Devolvido", "Interno",
                           "Descontado", "Cancelado", "Indefinido"}));
    // ordered by the text, not by the code
    contasAReceber.grdNotasTitleButtonClick(QStringLiteral("Situação"));
    EXPECT_EQ(Coluna(contasAReceber.qryNotas(), "Situação").first(), QStringLiteral("Agrupado"));
    // a name that is no column of the grid leaves the issue date
    contasAReceber.grdNotasTitleButtonClick(QStringLiteral("1; delete from DOCREC"));
    // All ten rows are still there: the text neither reached the database as a command nor broke
    // the query.
    EXPECT_EQ(Coluna(contasAReceber.qryNotas(), "Numdoc").size(), 10);

    TMontarDocfinParaEdicaoSituacao vendas(nullptr, QStringLiteral("Venda"), true);
    EXPECT_EQ(Coluna(vendas.qryNotas(), "Numdoc"), (QStringList{"91", "92"}));
    TMontarDocfinParaEdicaoSituacao contasAPagar(nullptr, QStringLiteral("Comum"), false);
    EXPECT_EQ(Coluna(contasAPagar.qryNotas(), "Numdoc"), (QStringList{"93", "94", "95"}));
    // Choosing another day in the calendar emits its selection signal, and the list is read again
    // without further action.
    contasAReceber.edtData->setSelectedDate(dia.addDays(-1));
    EXPECT_EQ(Coluna(contasAReceber.qryNotas(), "Numdoc"), QStringList{"90"});
    contasAReceber.edtData->setSelectedDate(dia.addDays(-2));
    EXPECT_TRUE(contasAReceber.qryNotas().isEmpty());
    contasAReceber.grdNotasDblClick(); // no row: nothing
}

TEST_F(SelecaoNoBanco, OEditorDeSituacaoGravaOSitpgtoEscolhido)
{
    TMontarDocfinParaEdicaoSituacao lista(nullptr, QStringLiteral("Entrada"), false);
    ASSERT_EQ(Coluna(lista.qryNotas(), "Numdoc"), QStringList{"96"});
    // The key comes from the list itself, as the editor would receive it from the chosen row.
    const int numint = lista.qryNotas().fieldByName(QStringLiteral("Numint")).asInteger();
    TEdicaoSituacaoDocfin editor(nullptr, QStringLiteral("P"), numint, false);
    // a supplier's entry is renegotiated or returned, never cancelled here
    EXPECT_TRUE(editor.rbtRenegociado->isChecked());
    EXPECT_FALSE(editor.rbtCancelado->isEnabled());
    // Moves away from the option checked on opening, so the value stored below has to come from
    // this choice.
    editor.rbtDevolvido->setChecked(true);
    EXPECT_TRUE(editor.Gravar());
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    // Read back from the table: 'D' is the code the list spells out as "Devolvido", and the date
    // of the change is the server's.
    d.setSql(QStringLiteral("select SITPGTO, DATASIT from DOCPAG where NUMINT = %1").arg(numint));
    d.open();
    EXPECT_EQ(d.field(0).asString(), QStringLiteral("D"));
    EXPECT_EQ(d.field(1).value().toDate(), ModuloDados->ObterDataServidor());
}

} // namespace situacao_teste
