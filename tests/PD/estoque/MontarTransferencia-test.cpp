// The branch-transfer window on a real company database: which entries it lists (an entry with
// one diverging item once, a transferred or cancelled one never, the last day whole), its orders
// from a fixed list, every mark starting unmarked, and "Gerar" making one transfer however often
// the same entry is generated.
#include "PD/estoque/MontarTransferencia.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Sf/ParametroDaEmpresa.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace transferencia_teste {

// Seeds two branches, each with one place, and four entries whose items name orders kept at one
// place or the other, then drives the transfer window against those rows. Marks are set in the
// window's own dataset and "Gerar" acts on them. The results are read twice: from the window's
// list through Listadas, and from the tables through Contar, which uses a dataset of its own. The
// ORDER BY builder is checked apart, without a database.
class MontarTransferenciaNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A parameter that can't be set ends SetUp at once, and after a fatal failure there the
        // test body does not run.
        for (const char *coluna : {"DadosFiscaisEmCompraVenda", "DadosFiscaisEmCompra"})
            ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, "Nenhum"));
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("MovimentacoesAutomaticas", "S"));
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarLocalPorItem", "S"));
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ConsDirValor", "Valor"));
        // The branches, places, products and orders come before the rows that name them. Entry 101
        // is at place 001 of branch 001; its item of product 1 names order 1, kept at place 010 of
        // branch 002, while its item of product 2 names order 2, kept at 001 itself.
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP'), ('002', 'Campinas', 'SP')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '001'), ('010', 'Campinas', '002')",
                 "insert into REF (Numref, Ident, Tipo) values (1, 'Parafuso', 'G'), (2, 'Porca', 'G')",
                 "insert into PEDIDO (NUMPED, DATAEMI, SITPED, LOCAL) values (1, '2026-05-01', 'A', '010'), (2, '2026-05-01', 'A', '001')",
                 "insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (1, 1, 10, 1), (2, 2, 10, 1)",
                 // 101: one item for Campinas, one for here; 102: for here only; 103: cancelled; 104: on the last day
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO, VALOR, CODDOC, NUMDOC) values "
                 "(101, 'Entrada', 'E', '001', '2026-05-10', '2026-05-10', 'P', 30, 'NF', 1), "
                 "(102, 'Entrada', 'E', '001', '2026-05-11', '2026-05-11', 'P', 10, 'NF', 2), "
                 "(103, 'Entrada', 'E', '001', '2026-05-12', '2026-05-12', 'C', 10, 'NF', 3), "
                 "(104, 'Entrada', 'E', '001', '2026-05-31', '2026-05-31', 'P', 5, 'NF', 4)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, PEDIDO) values (101, 1, 2, 5, 1), (101, 2, 2, 10, 2), "
                 "(102, 2, 1, 10, 2), (103, 1, 1, 10, 1), (104, 1, 1, 5, 1)"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // The query module is released first, before the base fixture is taken down.
    void TearDown() override
    {
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
    // Gives "Interno:Marca" for each row in the dataset's order, so both order and marks are
    // compared. It walks the window's own dataset and leaves it past the last row: call first()
    // before editing a row.
    static QString Listadas(TMontarTransferencia &j)
    {
        QStringList l;
        for (j.qryTransferencia.first(); !j.qryTransferencia.eof(); j.qryTransferencia.next())
            l << j.qryTransferencia.fieldByName(QStringLiteral("Interno")).asString() + u':'
                     + j.qryTransferencia.fieldByName(QStringLiteral("Marca")).asString();
        return l.join(u',');
    }
    // The argument starts at the table name and may carry joins and a where. A count without
    // grouping returns one row even when nothing matches, so the field is read without testing for
    // the end.
    static int Contar(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select count(*) from ") + sql);
        d.open();
        return d.field(0).asInteger();
    }
};

TEST(OrdemDaTransferencia, SoColunasDaLista)
{
    // A listed column comes first, with the date behind it to settle ties; the date itself is not
    // repeated. "nome" comes back as [Nome], so the spelling is the list's and not the caller's,
    // and text that is no column name leaves the date alone.
    const struct {
        const char *ordem, *linha;
    } casos[] = {
        {"Valor", "ORDER BY [Valor],[Emissão]"},
        {"Emissão", "ORDER BY [Emissão]"},
        {"", "ORDER BY [Emissão]"},
        {"Valor] desc; delete from DOCPAG --", "ORDER BY [Emissão]"},
        {"nome", "ORDER BY [Nome],[Emissão]"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(pd::OrdemDaTransferencia(QString::fromUtf8(c.ordem)), QString::fromUtf8(c.linha)) << c.ordem;
}

TEST_F(MontarTransferenciaNoBanco, ListaEGeraUmaTransferencia)
{
    TMontarTransferencia j;
    EXPECT_TRUE(j.qryTransferencia.isEmpty()) << "the window opens with an empty list";
    j.edtDataIni->setDate(QDate(2026, 5, 1));
    j.edtDataFim->setDate(QDate(2026, 5, 31));
    j.PesquisarTransferencias(QStringLiteral("Valor"));
    // Entry 104 carries 5 and 101 carries 30, so the later entry comes first here; by date they
    // change places. 102 is missing because its only item is for an order at its own place, and
    // 103 because its status is 'C'.
    EXPECT_EQ(Listadas(j), QStringLiteral("104:0,101:0")) << "by value, each entry once, none marked";
    j.PesquisarTransferencias(QString::fromUtf8("Emissão"));
    EXPECT_EQ(Listadas(j), QStringLiteral("101:0,104:0"));

    // The presenter keeps earlier messages, so the count before the click shows that exactly one
    // was added.
    const qsizetype antes = presenter.texts().size();
    j.btnGerarClick();
    ASSERT_EQ(presenter.texts().size(), antes + 1);
    EXPECT_EQ(presenter.texts().last(), QStringLiteral("Nenhuma nota foi marcada"));

    // Listadas left the dataset at its end. The list is now by date, so the first row is 101.
    j.qryTransferencia.first();
    j.qryTransferencia.edit();
    j.qryTransferencia.fieldByName(QStringLiteral("Marca")).setValue(1);
    j.qryTransferencia.post();
    EXPECT_EQ(j.EntradasMarcadas(), QStringLiteral("(101)"));
    j.btnGerarClick();
    // Entry 101 has two items but only product 1 was bound for the other branch, so one outgoing
    // item is linked back to it.
    EXPECT_EQ(Contar(QStringLiteral("DOCRECIT r inner join DOCPAGIT i on i.ID_ITEM = r.IEVinculado where i.NUMINT = 101")), 1)
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Listadas(j), QStringLiteral("104:0")) << "the transferred entry drops out";
    // a second workstation with the same entry still marked makes nothing more
    TMontarTransferencia outra;
    outra.edtDataIni->setDate(QDate(2026, 5, 1));
    outra.edtDataFim->setDate(QDate(2026, 5, 31));
    outra.PesquisarTransferencias(QString());
    outra.qryTransferencia.first();
    outra.qryTransferencia.edit();
    // This search runs after the transfer and no longer finds 101, so its first row is rewritten
    // as 101 and marked to stand for a list read earlier.
    outra.qryTransferencia.fieldByName(QStringLiteral("Interno")).setValue(101);
    outra.qryTransferencia.fieldByName(QStringLiteral("Marca")).setValue(1);
    outra.qryTransferencia.post();
    outra.btnGerarClick();
    EXPECT_EQ(Contar(QStringLiteral("DOCRECIT r inner join DOCPAGIT i on i.ID_ITEM = r.IEVinculado where i.NUMINT = 101")), 1);
}

}
