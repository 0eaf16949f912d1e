// The release window on a real company: the pending transport documents of the period (the last
// day whole), "Marcar todos" moving the totals, and "Atualizar" writing the changed states; a
// row another workstation changed meanwhile is left as it was and named. The list's conditions
// as a table.
#include "CTE/frete/andamento/MontarAndamentoDocumentoFiscal.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "platform/db/Connection.h"
#include "platform/db/NamedValues.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/ui/DatasetModel.h"
#include "support/ModuloConectado.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives the window through its own controls and dataset, then checks two places: the totals and
// messages it shows, and the DOCREC rows read back from the company database. Ticks stay in the
// window's dataset until "Atualizar", so a test that updates DOCREC between the search and that
// call plays the other workstation.
class MontarAndamentoDocumentoFiscal : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // asked for here, before ModuloDados is dereferenced.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // With the window's starting choices and the period 02/03 to 03/03, the rows other than 10
        // and 14 each fail one condition: 11 is already released, 12 is of the other type and 13
        // is dated after the period. Row 14, at 17:00 on the last day, would be lost if the upper
        // limit were taken as midnight.
        ModuloDados->Empresa.execute(QString::fromUtf8(
            "insert into DOCREC (NUMINT, Tipo, CODDOC, NUMDOC, DATAEMI, VALOR, VALORLCTO, SITPGTO, AndamentoDocFiscal) values "
            "(10, 'Conhecimento de transporte', 'CTE', 1, '2026-03-02 00:00:00', 100, 100, 'P', 'P'), "
            "(11, 'Conhecimento de transporte', 'CTE', 2, '2026-03-02 00:00:00', 50, 50, 'P', 'L'), "
            "(12, 'Nota de serviço', 'NFS', 3, '2026-03-02 00:00:00', 30, 30, 'P', 'P'), "
            "(13, 'Conhecimento de transporte', 'CTE', 4, '2026-03-05 00:00:00', 20, 20, 'P', 'P'), "
            "(14, 'Conhecimento de transporte', 'CTE', 5, '2026-03-03 17:00:00', 40, 40, 'P', 'P')"));
    }
    // Reads the stored state, not the window's copy. A null comes back as an empty string here, so
    // a test that must tell the two apart reads the QVariant itself.
    static QString Estado(int numint)
    {
        return db::firstRow(ModuloDados->Empresa, QStringLiteral("select AndamentoDocFiscal from DOCREC where NUMINT = :N"), {{"N", numint}})
            .value(0)
            .toString();
    }
};

TEST_F(MontarAndamentoDocumentoFiscal, LiberaOsMarcadosENomeiaOsAlteradosNoMeioTempo)
{
    TMontarAndamentoDocumentoFiscal janela;
    janela.edtDe->setDate(QDate(2026, 3, 2));
    janela.edtAte->setDate(QDate(2026, 3, 3));
    janela.Pesquisar(QString());
    EXPECT_EQ(janela.qryDocumento.recordCount(), 2);
    // 100 of row 10 plus 40 of row 14.
    EXPECT_DOUBLE_EQ(janela.TotalPendente, 140);
    EXPECT_FALSE(janela.btnAplicar->isEnabled());
    janela.MarcarTodos();
    // The same 140 changes sides while DOCREC is still as it was.
    EXPECT_DOUBLE_EQ(janela.TotalLiberado, 140);
    EXPECT_DOUBLE_EQ(janela.TotalPendente, 0);
    EXPECT_TRUE(janela.btnAplicar->isEnabled());
    // another workstation releases 14 meanwhile
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set AndamentoDocFiscal = 'L' where NUMINT = 14"));
    // Row 14 was listed as 'P' and is now 'L' in DOCREC, the very state the tick asks for. It is
    // still reported below, so what counts is the state that was read, not the one wanted.
    janela.btnAplicarClick();
    EXPECT_EQ(Estado(10), QStringLiteral("L"));
    EXPECT_EQ(Estado(12), QStringLiteral("P"));
    EXPECT_EQ(Estado(13), QStringLiteral("P"));
    const QStringList mostrados = presenter.texts();
    EXPECT_TRUE(mostrados.contains(QString::fromUtf8("Alterações efetuadas com sucesso")));
    EXPECT_TRUE(mostrados.join(u'\n').contains(QString::fromUtf8("Os documentos 14 foram alterados por outra estação")))
        << mostrados.join(u'\n').toStdString();

    // the released ones, unticked, go back to pending
    janela.rdbSituacao[1]->setChecked(true);
    janela.Pesquisar(QString());
    // The released rows of this type and period: 11 from the start, 10 by this window and 14 by
    // the update above.
    EXPECT_EQ(janela.qryDocumento.recordCount(), 3);
    janela.qryDocumento.first();
    janela.qryDocumento.edit();
    janela.qryDocumento.fieldByName(QStringLiteral("Liberado")).setValue(QStringLiteral("P"));
    janela.qryDocumento.post();
    // No order is assumed among the three: whichever row came first is unticked, and its key is
    // kept to find it in DOCREC after the save.
    const qint64 desmarcado = janela.qryDocumento.fieldByName(QStringLiteral("Interno")).value().toLongLong();
    janela.btnAplicarClick();
    EXPECT_EQ(Estado(int(desmarcado)), QStringLiteral("P"));
}

// A row without a state is listed only under "Todos" and counts as pending; "Marcar todos"
// passes it by, and "Atualizar" leaves it null, untouched or ticked, while the others are written.
TEST_F(MontarAndamentoDocumentoFiscal, SemEstadoNuncaEAlterado)
{
    // Dated 10/03, away from the fixture's rows, so the period alone isolates these three.
    ModuloDados->Empresa.execute(QStringLiteral(
        "insert into DOCREC (NUMINT, Tipo, CODDOC, NUMDOC, DATAEMI, VALOR, VALORLCTO, SITPGTO, AndamentoDocFiscal) values "
        "(20, 'Conhecimento de transporte', 'CTE', 6, '2026-03-10 00:00:00', 7, 7, 'P', null), "
        "(21, 'Conhecimento de transporte', 'CTE', 7, '2026-03-10 00:00:00', 9, 9, 'P', null), "
        "(22, 'Conhecimento de transporte', 'CTE', 8, '2026-03-10 00:00:00', 5, 5, 'P', 'P')"));
    TMontarAndamentoDocumentoFiscal janela;
    janela.edtDe->setDate(QDate(2026, 3, 10));
    janela.edtAte->setDate(QDate(2026, 3, 10));
    janela.Pesquisar(QString());
    // The starting choice asks for 'P', which a null does not equal, so only 22 is listed.
    EXPECT_EQ(janela.qryDocumento.recordCount(), 1);
    janela.rdbSituacao[2]->setChecked(true);
    janela.Pesquisar(QString());
    ASSERT_EQ(janela.qryDocumento.recordCount(), 3);
    // 7 + 9 + 5, the two rows without a state included.
    EXPECT_DOUBLE_EQ(janela.TotalPendente, 21);
    janela.MarcarTodos();
    // Only the 5 of row 22 moves; the 7 and 9 of rows 20 and 21 stay pending.
    EXPECT_DOUBLE_EQ(janela.TotalLiberado, 5);
    EXPECT_DOUBLE_EQ(janela.TotalPendente, 16);
    // the operator ticks 21 by hand
    for (janela.qryDocumento.first(); !janela.qryDocumento.eof(); janela.qryDocumento.next())
        if (janela.qryDocumento.fieldByName(QStringLiteral("Interno")).value().toInt() == 21) {
            // Row 21 now holds 'L' in the dataset over a stored null, while row 20 stays as it was
            // listed; the save must skip both cases.
            janela.qryDocumento.edit();
            janela.qryDocumento.fieldByName(QStringLiteral("Liberado")).setValue(QStringLiteral("L"));
            janela.qryDocumento.post();
        }
    janela.btnAplicarClick();
    // The null flag is kept apart from the text because a null and an empty string both give ""
    // through toString.
    const struct {
        int numint;
        bool nulo;
        const char *estado;
    } casos[] = {{20, true, ""}, {21, true, ""}, {22, false, "L"}};
    for (const auto &c : casos) {
        const QVariant v = db::firstRow(ModuloDados->Empresa, QStringLiteral("select AndamentoDocFiscal from DOCREC where NUMINT = :N"),
                                        {{"N", c.numint}})
                               .value(0);
        EXPECT_EQ(v.isNull(), c.nulo) << c.numint;
        EXPECT_EQ(v.toString().trimmed(), QString::fromLatin1(c.estado)) << c.numint;
    }
    // none of them is taken for a row another workstation changed
    EXPECT_FALSE(presenter.texts().join(u'\n').contains(QString::fromUtf8("outra estação"))) << presenter.texts().join(u'\n').toStdString();
    // and a second "Atualizar" still leaves them
    janela.btnAplicarClick();
    EXPECT_TRUE(db::firstRow(ModuloDados->Empresa, QStringLiteral("select AndamentoDocFiscal from DOCREC where NUMINT = 21"), {}).value(0).isNull());
}

// "Documento" is one column, code, number in eight places and series, that the filter and the
// order take; the ordered column's title is highlighted. The totals are the three boxes.
TEST_F(MontarAndamentoDocumentoFiscal, ColunaDocumentoFiltraEOrdena)
{
    // Gives one document a series, so the column is seen both with and without its last part.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set SERDOC = 'U' where NUMINT = 14"));
    TMontarAndamentoDocumentoFiscal janela;
    janela.edtDe->setDate(QDate(2026, 3, 2));
    janela.edtAte->setDate(QDate(2026, 3, 3));
    janela.rdbTipo[2]->setChecked(true);
    janela.rdbSituacao[2]->setChecked(true);
    // Shows key and text together, so a wrong order and a wrong text both fail the comparison. The
    // cursor goes back to the first row afterwards.
    const auto lista = [&janela] {
        QStringList r;
        for (janela.qryDocumento.first(); !janela.qryDocumento.eof(); janela.qryDocumento.next())
            r << janela.qryDocumento.fieldByName(QStringLiteral("Interno")).value().toString() + u'='
                     + janela.qryDocumento.fieldByName(QStringLiteral("Documento")).asString().trimmed();
        janela.qryDocumento.first();
        return r.join(u' ');
    };
    janela.Pesquisar(QStringLiteral("Documento"));
    // Padding the number on the left makes text order agree with number order: unpadded, "10"
    // would sort before "2". The code comes first, so 12, an NFS, follows the CTE rows.
    EXPECT_EQ(lista(), QStringLiteral("10=CTE        1 11=CTE        2 14=CTE        5 U 12=NFS        3"));
    EXPECT_EQ(janela.grdDocumento->datasetModel()->highlightedTitle(), QStringLiteral("Documento"));
    // the ordered column's title in the info colour, the others in cream
    const auto corDoTitulo = [&](const QString &coluna) {
        ui::DatasetModel *m = janela.grdDocumento->datasetModel();
        return m->headerData(m->columnOf(coluna), Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color().name();
    };
    EXPECT_EQ(corDoTitulo(QStringLiteral("Documento")), QStringLiteral("#ffffe1"));
    EXPECT_EQ(corDoTitulo(QStringLiteral("Valor")), QStringLiteral("#fffbf0"));
    EXPECT_EQ(corDoTitulo(QString::fromUtf8("Emissão")), QStringLiteral("#fffbf0"));
    EXPECT_EQ(janela.Totais.NaoMarcado->text(), QStringLiteral("170,00"));
    EXPECT_EQ(janela.Totais.Marcado->text(), QStringLiteral("50,00"));
    EXPECT_EQ(janela.Totais.Diferenca->text(), QStringLiteral("-120,00"));
    EXPECT_TRUE(janela.Totais.Diferenca->isReadOnly());
    janela.memFiltro->setPlainText(QStringLiteral("Documento: NFS:"));
    janela.Pesquisar(QStringLiteral("Documento"));
    EXPECT_EQ(lista(), QStringLiteral("12=NFS        3"));
    janela.memFiltro->clear();
    // With no column asked for, the order falls back to "Emissão", and the highlight must follow
    // it, leaving "Documento" in cream again.
    janela.Pesquisar(QString());
    EXPECT_EQ(janela.grdDocumento->datasetModel()->highlightedTitle(), QString::fromUtf8("Emissão"));
    EXPECT_EQ(corDoTitulo(QString::fromUtf8("Emissão")), QStringLiteral("#ffffe1"));
    EXPECT_EQ(corDoTitulo(QStringLiteral("Documento")), QStringLiteral("#fffbf0"));
}

// Type and state are radio button indexes, where 0 and 1 pick one value and 2 widens the list.
// State 2 adds no term, but type 2 still names both types, so rows of a third type stay out. Its
// parentheses are needed because AND binds tighter than OR.
TEST(CondicaoDoAndamento, TipoSituacaoEFiltro)
{
    const struct {
        const char *filtro;
        int tipo, situacao;
        const char *condicao;
    } casos[] = {
        {"", 0, 0, "WHERE (Liberado='P') AND (Tipo='Conhecimento de transporte')"},
        {"", 1, 1, "WHERE (Liberado='L') AND (Tipo='Nota de serviço')"},
        {"", 2, 2, "WHERE (Tipo='Conhecimento de transporte' or Tipo='Nota de serviço')"},
        {"Cliente = 5", 0, 2, "WHERE (Cliente = 5) AND (Tipo='Conhecimento de transporte')"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(frete::CondicaoDoAndamento(QString::fromUtf8(c.filtro), c.tipo, c.situacao), QString::fromUtf8(c.condicao)) << c.condicao;
}

}
