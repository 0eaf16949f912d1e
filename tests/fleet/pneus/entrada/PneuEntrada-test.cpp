// Tyres entered from the tyre items of purchase notes, and a tyre's accumulated marks, on a real
// company database.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "fleet/pneus/entrada/PneuEntrada.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"
#include "../FrotaDosPneus.h"

#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class EntradaDePneus : public FrotaDosPneus {
protected:
    void SetUp() override
    {
        FrotaDosPneus::SetUp();
        if (!ModuloDados)
            return;
        for (const char *sql : {
                 "insert into TIPREF (TIPREF, DESCTIPO, Tipo) values ('PNG', 'Pneus do grupo', 'Pneu'), ('PEC', 'Peças', 'Peça')",
                 "insert into REF (Numref, Ident, TipRef, e_Pneu) values (51, 'Pneu 1000x20', 'PNG', 'N'), (52, 'Parafuso', 'PEC', 'N')",
                 // 05/03: 4 tyres at OF1, bolts, a tyre of the tyre group at the note's place, 3 tyres one of which is
                 // already in; 02/03: 2 tyres; a note without entry date; a sale on 06/03
                 "insert into DOCPAG (NUMINT, Tipo, LOCAL, CODDOC, NUMDOC, SERDOC, DATENT) values (1, 'Entrada', 'PAT', 'NF', 101, '1', '2026-03-05 10:00:00'), "
                 "(2, 'Entrada', 'PAT', 'NF', 102, '1', '2026-03-02 09:00:00'), (3, 'Entrada', 'PAT', 'NF', 103, '1', null), "
                 "(4, 'Saída', 'PAT', 'NF', 104, '1', '2026-03-06 09:00:00')",
                 "insert into DOCPAGIT (ID_ITEM, NUMINT, NUMREF, Qtde, LOCALIT) values (1, 1, 50, 4, 'OF1'), (2, 1, 52, 50, 'OF1'), "
                 "(3, 1, 51, 1.7, null), (6, 1, 50, 3, null), (4, 2, 50, 2, null), (5, 3, 50, 1, null), (7, 4, 50, 1, null)",
             })
            Sql(QString::fromUtf8(sql));
        const int ja = Pneu(QStringLiteral("J6"));
        Sql(QStringLiteral("update PneuHis set ID_DOCPAGIT = 6 where ID_Pneu = %1").arg(ja));
        presenter.responder = [this](const ui::Message &) -> std::optional<ui::ModalResult> { return resposta; };
    }
    // The purchase items listed after `data`.
    static QList<int> Listados(TPneuEntrada &j, const QDate &data)
    {
        j.edtData->setDate(data);
        j.CarregarCompras();
        QList<int> itens;
        for (j.qryCompras.first(); !j.qryCompras.eof(); j.qryCompras.next())
            itens << j.qryCompras.fieldByName(QStringLiteral("ID_ITEM")).asInteger();
        return itens;
    }
    // Selects the rows of these items in the purchase grid and generates the preview.
    static void Escolher(TPneuEntrada &j, const QList<int> &itens)
    {
        j.grdCompras->clearSelection();
        int linha = 0;
        for (j.qryCompras.first(); !j.qryCompras.eof(); j.qryCompras.next(), ++linha)
            if (itens.contains(j.qryCompras.fieldByName(QStringLiteral("ID_ITEM")).asInteger()))
                j.grdCompras->selectionModel()->select(j.grdCompras->model()->index(linha, 0),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        j.btnGerar->click();
    }
    static void Digitar(TPneuEntrada &j, const QStringList &codigos)
    {
        db::Dataset &p = j.qryPneusPrevia;
        p.first();
        for (const QString &c : codigos) {
            p.edit();
            p.fieldByName(QString::fromUtf8("Código")).setValue(c);
            p.fieldByName(QString::fromUtf8("Série")).setValue(QStringLiteral("S-") + c);
            p.fieldByName(QString::fromUtf8("Histórico")).setValue(QStringLiteral("Compra ") + c);
            p.post();
            p.next();
        }
    }
    QString Mostrado() const { return presenter.texts().join(u'\n'); }
    ui::ModalResult resposta = ui::ModalResult::No;
};

// An item of 4 gives 4 preview rows with its product, place and key, and once included 4 tyres in
// stock, each with its own history row pointing to the item; the item then leaves the list. Two
// items chosen together give their rows in one run (a quantity taken as a whole number, the
// note's place when the item has none). A note entered on the chosen day, one without entry
// date, an item already linked and a part are not listed; a product of the tyre group is.
TEST_F(EntradaDePneus, ItemDeQuatroDaQuatroPneus)
{
    TPneuEntrada j;
    EXPECT_EQ(Listados(j, QDate(2026, 3, 2)), (QList<int>{1, 3, 7}));
    EXPECT_EQ(Listados(j, QDate(2026, 3, 1)), (QList<int>{4, 1, 3, 7}));

    Escolher(j, {1, 3});
    ASSERT_EQ(j.qryPneusPrevia.recordCount(), 5);
    EXPECT_TRUE(j.Digitando());
    QStringList origem;
    for (j.qryPneusPrevia.first(); !j.qryPneusPrevia.eof(); j.qryPneusPrevia.next())
        origem << QStringLiteral("%1/%2/%3")
                      .arg(j.qryPneusPrevia.fieldByName(QStringLiteral("NUMREF")).asInteger())
                      .arg(j.qryPneusPrevia.fieldByName(QStringLiteral("LocalDeEstoque")).asString())
                      .arg(j.qryPneusPrevia.fieldByName(QStringLiteral("ID_DOCPAGIT")).asInteger());
    EXPECT_EQ(origem, (QStringList{"50/OF1/1", "50/OF1/1", "50/OF1/1", "50/OF1/1", "51/PAT/3"}));
    Digitar(j, {QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4"), QStringLiteral("G1")});
    EXPECT_EQ(Contar(QStringLiteral("PNEU")), 1);
    j.btnIncluir->click();
    EXPECT_EQ(Contar(QString::fromUtf8("PNEU where NUMREF = 50 and LocalDeEstoque = 'OF1' and Situação = 'Estoque' and Série = 'S-' + Código")), 4)
        << Mostrado().toStdString();
    EXPECT_EQ(Contar(QString::fromUtf8("PneuHis h inner join PNEU p on p.ID_Pneu = h.ID_Pneu where h.ID_DOCPAGIT = 1 and h.Operação = 'Estoque' "
                                       "and h.Histórico = 'Compra ' + p.Código and h.Data is not null")),
              4);
    EXPECT_EQ(Valor(QStringLiteral("select count(distinct ID_Pneu) from PneuHis where ID_DOCPAGIT = 1")).toInt(), 4);
    EXPECT_EQ(Contar(QString::fromUtf8("PneuHis h inner join PNEU p on p.ID_Pneu = h.ID_Pneu where h.ID_DOCPAGIT = 3 and p.Código = 'G1' "
                                       "and p.LocalDeEstoque = 'PAT' and p.NUMREF = 51")),
              1);
    EXPECT_EQ(Valor(QString::fromUtf8("select dbo.ObterStatusPneu(ID_Pneu) from PNEU where Código = 'N3'")).toString(), QStringLiteral("Estoque"));
    EXPECT_TRUE(j.qryPneusPrevia.isEmpty());
    EXPECT_FALSE(j.Digitando());
    EXPECT_EQ(Listados(j, QDate(2026, 3, 1)), (QList<int>{4, 7}));
}

// The preview's rows are those of the tyres bought: the keys that add or delete a row in other
// grids leave them as they are, and they are still typed.
TEST_F(EntradaDePneus, PreviaSoEditada)
{
    resposta = ui::ModalResult::Yes;
    TPneuEntrada j;
    j.show();
    Listados(j, QDate(2026, 3, 2));
    Escolher(j, {1});
    ASSERT_EQ(j.qryPneusPrevia.recordCount(), 4);
    j.grdPrevia->setFocus();
    j.grdPrevia->setCurrentIndex(j.grdPrevia->model()->index(3, 0));
    for (const auto &[tecla, modificador] : {std::pair{Qt::Key_Down, Qt::NoModifier}, std::pair{Qt::Key_Insert, Qt::NoModifier},
                                             std::pair{Qt::Key_Delete, Qt::ControlModifier}}) {
        SCOPED_TRACE(tecla);
        QTest::keyClick(j.grdPrevia, tecla, modificador);
        EXPECT_EQ(j.qryPneusPrevia.recordCount(), 4);
        EXPECT_NE(j.qryPneusPrevia.state(), db::DatasetState::Insert);
    }
    Digitar(j, {QStringLiteral("N1")});
    EXPECT_EQ(j.qryPneusPrevia.fieldByName(QString::fromUtf8("Código")).asString(), QString());
    j.qryPneusPrevia.first();
    EXPECT_EQ(j.qryPneusPrevia.fieldByName(QString::fromUtf8("Código")).asString(), QStringLiteral("N1"));
}

// Generating without a purchase row selected is refused; so are a run with an empty code, a code
// repeated in the run (whatever its case), the code of a live tyre and one longer than the
// column, and then nothing of the run is written and the preview keeps what was typed. The code
// of a scrapped tyre is free again; a code repeated across two items of a run is refused too.
TEST_F(EntradaDePneus, CodigosRecusados)
{
    Pneu(QStringLiteral("VIVO"));
    const int sucata = Pneu(QStringLiteral("VELHO"));
    Sql(QString::fromUtf8("update PNEU set Situação = 'Sucata' where ID_Pneu = %1").arg(sucata));
    TPneuEntrada j;
    Listados(j, QDate(2026, 3, 1));
    presenter.shown.clear();
    j.btnGerar->click();
    EXPECT_TRUE(Mostrado().contains(QString::fromUtf8("Não há nenhuma nota de compra selecionada"))) << Mostrado().toStdString();
    EXPECT_FALSE(j.Digitando());

    Escolher(j, {4});
    ASSERT_EQ(j.qryPneusPrevia.recordCount(), 2);
    const int antes = Contar(QStringLiteral("PNEU"));
    struct Caso {
        QStringList codigos;
        const char *mensagem;
    } casos[] = {
        {{QStringLiteral("A1"), QStringLiteral(" ")}, "É preciso informar o código de cada pneu."},
        {{QStringLiteral("A1"), QStringLiteral("a1")}, "Já existe um pneu com o código a1."},
        {{QStringLiteral("A1"), QStringLiteral("vivo")}, "Já existe um pneu com o código vivo."},
        {{QStringLiteral("A1"), QStringLiteral("LONGO12")}, "O código do pneu LONGO12 tem mais de 6 caracteres."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        Digitar(j, c.codigos);
        presenter.shown.clear();
        j.btnIncluir->click();
        EXPECT_TRUE(Mostrado().contains(QString::fromUtf8(c.mensagem))) << Mostrado().toStdString();
        EXPECT_EQ(Contar(QStringLiteral("PNEU")), antes);
        EXPECT_EQ(Contar(QStringLiteral("PneuHis where ID_DOCPAGIT = 4")), 0);
        EXPECT_EQ(j.qryPneusPrevia.recordCount(), 2);
        EXPECT_TRUE(j.Digitando());
    }
    Digitar(j, {QStringLiteral("A1"), QStringLiteral("VELHO")});
    j.btnIncluir->click();
    EXPECT_EQ(Contar(QStringLiteral("PneuHis where ID_DOCPAGIT = 4")), 2) << Mostrado().toStdString();

    // a code repeated across two items of one run
    const int depois = Contar(QStringLiteral("PNEU"));
    Escolher(j, {1, 3});
    ASSERT_EQ(j.qryPneusPrevia.recordCount(), 5);
    Digitar(j, {QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4"), QStringLiteral("n1")});
    presenter.shown.clear();
    j.btnIncluir->click();
    EXPECT_TRUE(Mostrado().contains(QString::fromUtf8("Já existe um pneu com o código n1."))) << Mostrado().toStdString();
    EXPECT_EQ(Contar(QStringLiteral("PNEU")), depois);
}

// Two workstations including one purchase item: the one that comes second (it read the item as
// free) is refused inside its transaction and writes nothing; the item is linked once.
TEST_F(EntradaDePneus, DuasEstacoesNumItem)
{
    TPneuEntrada primeira, segunda;
    Listados(primeira, QDate(2026, 3, 1));
    Listados(segunda, QDate(2026, 3, 1));
    Escolher(primeira, {4});
    Escolher(segunda, {4});
    Digitar(primeira, {QStringLiteral("A1"), QStringLiteral("A2")});
    Digitar(segunda, {QStringLiteral("B1"), QStringLiteral("B2")});
    primeira.btnIncluir->click();
    ASSERT_EQ(Contar(QStringLiteral("PneuHis where ID_DOCPAGIT = 4")), 2) << Mostrado().toStdString();
    presenter.shown.clear();
    segunda.btnIncluir->click();
    EXPECT_TRUE(Mostrado().contains(QString::fromUtf8("Os pneus do item 4 da nota já foram registrados."))) << Mostrado().toStdString();
    EXPECT_EQ(segunda.qryPneusPrevia.recordCount(), 2);

    // and from another connection, which read the item as free before the first committed
    db::Connection outra(QStringLiteral("OutraEstacao"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    db::Dataset visao;
    visao.setConnection(&outra);
    visao.setLockType(db::LockType::ReadOnly);
    visao.setSql(QStringLiteral("select count(*) from PneuHis where ID_DOCPAGIT = 1"));
    visao.open();
    EXPECT_EQ(visao.field(0).asInteger(), 0);
    visao.close();
    {
        db::TransactionGuard t(ModuloDados->Empresa);
        IncluirPneusDaCompra(ModuloDados->Empresa, 1, 50, QStringLiteral("OF1"), {{QStringLiteral("C1"), {}, {}}});
        t.commit();
    }
    {
        db::TransactionGuard t(outra);
        EXPECT_THROW(IncluirPneusDaCompra(outra, 1, 50, QStringLiteral("OF1"), {{QStringLiteral("D1"), {}, {}}}), EErro);
        EXPECT_THROW(IncluirPneusDaCompra(outra, 99, 50, QStringLiteral("OF1"), {{QStringLiteral("D1"), {}, {}}}), EErro);
    }
    EXPECT_EQ(Contar(QStringLiteral("PneuHis where ID_DOCPAGIT = 1")), 1);
    EXPECT_EQ(Contar(QString::fromUtf8("PNEU where Código in ('B1', 'B2', 'D1')")), 0);
    EXPECT_EQ(Contar(QStringLiteral("PneuHis where ID_Pneu is null")), 0);
}

// Closing with a preview asks, "no" first; closing without one does not.
TEST_F(EntradaDePneus, FecharComPreviaPergunta)
{
    TPneuEntrada j;
    Listados(j, QDate(2026, 3, 1));
    Escolher(j, {1});
    presenter.shown.clear();
    resposta = ui::ModalResult::No;
    bool pode = true;
    j.ConsultarFechamento(pode);
    EXPECT_FALSE(pode);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(Mostrado().contains(QString::fromUtf8("Abandonar inclusão?")));
    resposta = ui::ModalResult::Yes;
    j.ConsultarFechamento(pode);
    EXPECT_TRUE(pode);
    j.btnLimpar->click();
    presenter.shown.clear();
    j.ConsultarFechamento(pode);
    EXPECT_TRUE(pode);
    EXPECT_TRUE(presenter.shown.empty());
}

// The marks window finds a tyre by the start of its code whatever the case, lists its marks of
// kind 'P' newest first, writes a mark as it is posted and keeps a new one the tyre's. A mark that
// would make the tyre's marks go backwards is refused, written not, and leaves no transaction open.
TEST_F(EntradaDePneus, MarcasDoPneu)
{
    Pneu(QStringLiteral("AB1"));
    Pneu(QStringLiteral("CD2"));
    for (const char *sql : {"insert into RegMarcSub (Subconjunto, Tipo, Data, Acumulado) values ('CD2', 'P', '2026-03-01', 10)",
                            "insert into RegMarcSub (Subconjunto, Tipo, Data, Acumulado) values ('CD2', 'P', '2026-03-03', 30)",
                            "insert into RegMarcSub (Subconjunto, Tipo, Data, Acumulado) values ('CD2', 'P', '2026-03-05', 50)",
                            "insert into RegMarcSub (Subconjunto, Tipo, Data, Acumulado) values ('CD2', 'S', '2026-03-04', 99)"})
        Sql(QString::fromLatin1(sql));
    TPneuAcumuladoEdicao j;
    const auto acumulados = [&j] {
        QList<int> a;
        for (j.qryRegMarcSub.first(); !j.qryRegMarcSub.eof(); j.qryRegMarcSub.next())
            a << j.qryRegMarcSub.fieldByName(QStringLiteral("Acumulado")).asInteger();
        return a;
    };
    j.edtPneu->setText(QStringLiteral("ab"));
    EXPECT_TRUE(j.Encontrado());
    EXPECT_EQ(j.qryPneus.fieldByName(QStringLiteral("Codigo")).asString(), QStringLiteral("AB1"));
    j.edtPneu->setText(QStringLiteral("cd2"));
    EXPECT_EQ(acumulados(), (QList<int>{50, 30, 10}));
    j.edtPneu->setText(QStringLiteral("XY"));
    EXPECT_FALSE(j.Encontrado());
    EXPECT_EQ(j.qryPneus.fieldByName(QStringLiteral("Codigo")).asString(), QStringLiteral("CD2"));

    struct Caso {
        int data;         // day of March
        double acumulado;
        const char *erro; // empty: written
    } casos[] = {
        {4, 60, "maior que o de uma marcação posterior"},
        {2, 5, "menor que o de uma marcação anterior"},
        {4, 40, ""},
        {9, 70, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.acumulado);
        const int marcas = Contar(QStringLiteral("RegMarcSub where Subconjunto = 'CD2'"));
        j.qryRegMarcSub.append();
        j.qryRegMarcSub.fieldByName(QStringLiteral("Data")).setValue(QDateTime(QDate(2026, 3, c.data), QTime(0, 0)));
        j.qryRegMarcSub.fieldByName(QStringLiteral("Acumulado")).setValue(c.acumulado);
        presenter.shown.clear();
        j.grdGravar();
        if (*c.erro) {
            EXPECT_TRUE(Mostrado().contains(QString::fromUtf8(c.erro))) << Mostrado().toStdString();
            EXPECT_EQ(j.qryRegMarcSub.state(), db::DatasetState::Insert);
            EXPECT_EQ(Contar(QStringLiteral("RegMarcSub where Subconjunto = 'CD2'")), marcas);
            j.qryRegMarcSub.cancel();
        } else {
            EXPECT_EQ(Contar(QStringLiteral("RegMarcSub where Subconjunto = 'CD2' and Tipo = 'P' and Acumulado = %1").arg(c.acumulado)), 1)
                << Mostrado().toStdString();
        }
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    }
    // a mark changed to run backwards is refused as well; one within its neighbours is written at once
    j.qryRegMarcSub.close();
    j.qryRegMarcSub.open();
    ASSERT_EQ(acumulados(), (QList<int>{70, 50, 40, 30, 10}));
    j.qryRegMarcSub.setRecNo(4);
    j.qryRegMarcSub.edit();
    j.qryRegMarcSub.fieldByName(QStringLiteral("Acumulado")).setValue(45);
    presenter.shown.clear();
    j.grdGravar();
    EXPECT_TRUE(Mostrado().contains(QString::fromUtf8("posterior"))) << Mostrado().toStdString();
    j.qryRegMarcSub.fieldByName(QStringLiteral("Acumulado")).setValue(35);
    j.grdGravar();
    EXPECT_EQ(Contar(QStringLiteral("RegMarcSub where Subconjunto = 'CD2' and Acumulado = 35")), 1);
    // an empty new row left is not written
    j.qryRegMarcSub.append();
    j.grdGravar();
    EXPECT_EQ(Contar(QStringLiteral("RegMarcSub where Subconjunto = 'CD2' and Tipo = 'P'")), 5);
}

}
