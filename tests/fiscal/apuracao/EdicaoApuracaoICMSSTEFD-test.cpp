// The ICMS ST apuração editor on a real company database: one apuração per branch, period and
// state, the obligation's code kept from its entry, and "Excluir" taking every adjustment's
// documents and processes along.
#include "fiscal/apuracao/EdicaoApuracaoICMSSTEFD.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace apuracao_st_editor_teste {

// Each case presses the editor's buttons and writes to its datasets directly, with no grid typing.
// Stored results are then counted by a separate query, so those assertions see what reached the
// tables and not what the editor still holds in memory.
class ApuracaoSTNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarProcedimentosDeNumeracao();
        ModuloConectado::SetUp();
    }
    // Opens a fresh read-only dataset on the company connection and returns the first column of
    // the first row. The SQL must therefore yield a row even when nothing matches, as count(*)
    // does.
    static int Contar(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.field(0).asInteger();
    }
    // Starts a new apuração and fills its header, leaving the save to the caller. Branch 01 and
    // March 2026 are fixed, so uf is the only part of the key that differs between two calls.
    static void Cabecalho(TEdicaoApuracaoICMSSTEFD &e, const char *uf)
    {
        e.btnIncluirClick();
        e.TabelaEdicao.fieldByName(QStringLiteral("Filial")).setValue(QStringLiteral("01"));
        e.TabelaEdicao.fieldByName(QStringLiteral("UF")).setValue(QString::fromLatin1(uf));
        e.TabelaEdicao.fieldByName(QStringLiteral("DataInicial")).setValue(QDateTime(QDate(2026, 3, 1), QTime()));
        e.TabelaEdicao.fieldByName(QStringLiteral("DataFinal")).setValue(QDateTime(QDate(2026, 3, 31), QTime()));
    }
    static void Linha(db::Dataset &d, const std::vector<std::pair<QString, QVariant>> &valores)
    {
        d.append();
        for (const auto &[coluna, valor] : valores)
            d.fieldByName(coluna).setValue(valor);
        d.post();
    }
    // Reads the header's current record, so call it after a successful save and before the next
    // Cabecalho moves on to a new record.
    static int Numero(TEdicaoApuracaoICMSSTEFD &e) { return e.TabelaEdicao.fieldByName(QString::fromUtf8("NumApuração")).value().toInt(); }
    QString Mostrado() const { return presenter.texts().join(u'\n'); }
};

// One editor serves the whole case and the steps build on each other: header saved first, then
// adjustments, then the documents and processes below them.
TEST_F(ApuracaoSTNoBanco, UmaPorEstadoEExcluirCompleto)
{
    TEdicaoApuracaoICMSSTEFD e;
    EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Apuração do ICMS ST- EFD - Registros E200/E210"));
    EXPECT_FALSE(e.grdApuracaoIT->isEnabled() || e.grdOpProp->isEnabled()) << "the grids wait for the header";
    Cabecalho(e, "SP");
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    const int sp = Numero(e);
    Cabecalho(e, "MG");
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString() << ": another state of the period";
    const int mg = Numero(e);
    Linha(e.qryApuracaoIT, {{QStringLiteral("CodAjuste"), QStringLiteral("MG140001")}, {QStringLiteral("ValorAjuste"), 10.0}});
    // The value is the full list text, code plus description. The count further down looks for
    // CodOR = '002', so only the part before the hyphen may be stored.
    Linha(e.qryApuracaoOpProp, {{QStringLiteral("CodOR"), QString::fromUtf8("002-ICMS da substituição tributária pelas saídas para o Estado")},
                                {QStringLiteral("ValorOR"), 5.0}});
    // The adjustment is saved before its documents are entered; the documents grid is expected to
    // be enabled from here on.
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    EXPECT_TRUE(e.grdDocs->isEnabled());
    Linha(e.qryApuracaoITDocs, {{QString::fromUtf8("Número"), 77}, {QStringLiteral("CodDocFiscal"), QString::fromUtf8("55-Nota Fiscal Eletrônica")}});
    Linha(e.qryApuracaoITProcs, {{QString::fromUtf8("NúmeroProc"), QStringLiteral("P-1")}});
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from [ApuraçãoICMSSTEFDITOpProp] where CodOR = '002' and [NumApuração] = %1").arg(mg)), 1);
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from [ApuraçãoICMSSTEFDDocs] where CodDocFiscal = '55'")), 1);

    // Loads the MG apuração again by its number, so the deletion acts on a record found through
    // the search field.
    e.edtApuracao->setText(QString::number(mg));
    e.edtApuracao->BuscarRegistro();
    // The reply has to be queued before the click, because the question is answered while the
    // click handler runs.
    presenter.answers = {ui::ModalResult::Yes};
    e.btnExcluirClick(e.btnExcluir);
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from [ApuraçãoICMSSTEFD] where [NumApuração] = %1").arg(mg)), 0);
    // These counts carry no filter by number. That works because SP never received any lines: zero
    // means every MG row is gone, orphans included.
    for (const char *t : {"ApuraçãoICMSSTEFDIT", "ApuraçãoICMSSTEFDDocs", "ApuraçãoICMSSTEFDProcs", "ApuraçãoICMSSTEFDITOpProp"})
        EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from [%1]").arg(QString::fromUtf8(t))), 0) << t;
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from [ApuraçãoICMSSTEFD] where [NumApuração] = %1").arg(sp)), 1);

    // the same state again is refused
    Cabecalho(e, "SP");
    EXPECT_FALSE(e.btnSalvarApuracaoClick());
    EXPECT_TRUE(Mostrado().contains(QString::fromUtf8("Já existe a apuração %1").arg(sp))) << Mostrado().toStdString();
    // The one row left is the first SP apuração; MG was deleted and the refused header stored
    // nothing.
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from [ApuraçãoICMSSTEFD]")), 1);
}

// The documents name their participant and product beside the codes, chosen by name.
TEST_F(ApuracaoSTNoBanco, NomesAoLadoDosCodigos)
{
    // The participant goes into the Geral database and the product into Empresa, so the two names
    // checked below come from different databases.
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD) values (71, 'Fornecedora Setenta')"), false,
                                         &ModuloDados->Geral));
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into REF (Numref, Ident) values (81, 'Parafuso do ajuste')"));
    TEdicaoApuracaoICMSSTEFD e;
    Cabecalho(e, "SP");
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    Linha(e.qryApuracaoIT, {{QStringLiteral("CodAjuste"), QStringLiteral("SP140001")}, {QStringLiteral("ValorAjuste"), 3.0}});
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    e.qryApuracaoIT.first();
    // Only the codes 71 and 81 are written; the names must be filled in by the editor.
    Linha(e.qryApuracaoITDocs, {{QString::fromUtf8("Número"), 10}, {QStringLiteral("NumEmitente"), 71}, {QStringLiteral("ItemNumref"), 81}});
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    e.qryApuracaoIT.first();
    EXPECT_EQ(e.qryApuracaoITDocs.fieldByName(QStringLiteral("NomeDoEmitente")).asString(), QStringLiteral("Fornecedora Setenta"));
    EXPECT_EQ(e.qryApuracaoITDocs.fieldByName(QStringLiteral("IdentificacaoDoProduto")).asString(), QStringLiteral("Parafuso do ajuste"));
    QStringList titulos;
    for (int c = 0; c < e.grdDocs->model()->columnCount(); ++c)
        titulos << e.grdDocs->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Valor"), QStringLiteral("Emitente"), QStringLiteral("Nome"), QString::fromUtf8("Cód. Fiscal"),
                                    QString::fromUtf8("Número"), QString::fromUtf8("Série"), QString::fromUtf8("Subsérie"), QString::fromUtf8("Emissão"),
                                    QStringLiteral("Produto"), QString::fromUtf8("Identificação")}));
    // the code cells are chosen from the registrations and the products by name
    for (const auto &[coluna, controle] : {std::pair{1, "edtEmitente"}, std::pair{8, "edtProduto"}})
        EXPECT_EQ(e.grdDocs->ControleDaColuna(coluna).controle, QString::fromLatin1(controle)) << coluna;
}

// The state comes from the registered states; a federative unit the database has not registered
// is taken as typed, anything else is refused.
TEST_F(ApuracaoSTNoBanco, EstadoDaListaOuUnidadeFederativa)
{
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into Estados (Estado, Nome) values ('SP', 'São Paulo'), ('EX', 'Exterior')"),
                                         false, &ModuloDados->Geral));
    TEdicaoApuracaoICMSSTEFD e;
    ASSERT_EQ(e.edtUF->count(), 2);
    // SP is inserted first, yet EX must lead, so the list does not follow insertion order.
    EXPECT_EQ(e.edtUF->itemText(0), QStringLiteral("EX"));
    const auto aceita = [&e](const char *texto) {
        // Starts as false, so a handler that leaves the flag untouched counts as a refusal.
        bool aceitar = false;
        e.edtUF->OnNotInList(e.edtUF, QString::fromLatin1(texto), aceitar);
        return aceitar;
    };
    EXPECT_TRUE(aceita("MG"));
    // Lower case is accepted too, though RS is not among the registered states.
    EXPECT_TRUE(aceita("rs"));
    EXPECT_FALSE(aceita("XX"));
    EXPECT_FALSE(aceita(""));
}

}
