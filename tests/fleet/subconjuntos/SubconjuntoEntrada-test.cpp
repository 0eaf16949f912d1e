// Subassemblies registered from the purchase lines, and their accumulated marks, on a real
// company database.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "fleet/subconjuntos/SubconjuntoEntrada.h"
#include "platform/db/Transaction.h"
#include "FrotaDosSubconjuntos.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class SubconjuntoEntrada : public FrotaDosSubconjuntos {
protected:
    void SetUp() override
    {
        FrotaDosSubconjuntos::SetUp();
        if (!ModuloDados)
            return;
        for (const char *sql : {
                 "insert into TIPREF (TIPREF, DESCTIPO, Tipo) values ('SUB', 'Subconjuntos', 'Subconjunto'), ('PEC', 'Peças', 'Peça')",
                 "insert into REF (Numref, Ident, TipRef) values (10, 'Motor de arranque', 'SUB'), (11, 'Parafuso', 'PEC')",
                 // a purchase of 3 starters at OF1 and bolts on 05/03, 2 starters at the document's place on 02/03, none on 06/03, a sale
                 "insert into DOCPAG (NUMINT, Tipo, LOCAL, CODDOC, NUMDOC, SERDOC, DATENT) values (1, 'Entrada', 'PAT', 'NF', 101, '1', '2026-03-05 10:00:00'), "
                 "(2, 'Entrada', 'PAT', 'NF', 102, '1', '2026-03-02 09:00:00'), (3, 'Entrada', 'PAT', 'NF', 103, '1', '2026-03-06 09:00:00'), "
                 "(4, 'Saída', 'PAT', 'NF', 104, '1', '2026-03-07 09:00:00')",
                 "insert into DOCPAGIT (ID_ITEM, NUMINT, NUMREF, Qtde, LOCALIT) values (1, 1, 10, 3, 'OF1'), (2, 1, 11, 50, 'OF1'), "
                 "(3, 2, 10, 2, null), (4, 3, 10, 0, null), (5, 4, 10, 1, null)",
             })
            Sql(QString::fromUtf8(sql));
        presenter.responder = [this](const ui::Message &) -> std::optional<ui::ModalResult> { return resposta; };
    }
    // The purchase lines listed from `data` on.
    static QList<int> Listadas(TSubconjuntoEntrada &j, const QDate &data)
    {
        j.edtData->setDate(data);
        j.Recarregar();
        QList<int> itens;
        for (j.qryCompras.first(); !j.qryCompras.eof(); j.qryCompras.next())
            itens << j.qryCompras.fieldByName(QStringLiteral("ID_ITEM")).asInteger();
        return itens;
    }
    static bool Escolher(TSubconjuntoEntrada &j, int item)
    {
        const bool achou = j.qryCompras.locate(QStringLiteral("ID_ITEM"), item);
        j.btnGerar->click();
        return achou;
    }
    static void Digitar(TSubconjuntoEntrada &j, const QStringList &codigos)
    {
        db::Dataset &p = j.qrySubconjuntosPrevia;
        p.first();
        for (const QString &c : codigos) {
            p.edit();
            p.fieldByName(QStringLiteral("CODIGO")).setValue(c);
            p.fieldByName(QStringLiteral("MODELO")).setValue(QStringLiteral("M1"));
            p.fieldByName(QString::fromUtf8("Histórico")).setValue(QStringLiteral("Compra ") + c);
            p.post();
            p.next();
        }
    }
    ui::ModalResult resposta = ui::ModalResult::No;
};

// A line of 3 gives 3 rows with its product, place and key, and once included is no longer
// listed; a line of 0 gives none; a purchase entered on the date typed, a part and an exit are
// not listed.
TEST_F(SubconjuntoEntrada, LinhaDeTresDaTresSubconjuntos)
{
    TSubconjuntoEntrada j;
    EXPECT_EQ(Listadas(j, QDate(2026, 3, 2)), (QList<int>{1, 4}));
    EXPECT_EQ(Listadas(j, QDate(2026, 3, 1)), (QList<int>{3, 1, 4}));

    ASSERT_TRUE(Escolher(j, 4));
    EXPECT_TRUE(j.qrySubconjuntosPrevia.isEmpty());
    EXPECT_FALSE(j.Digitando());

    ASSERT_TRUE(Escolher(j, 1));
    ASSERT_EQ(j.qrySubconjuntosPrevia.recordCount(), 3);
    EXPECT_TRUE(j.Digitando());
    for (j.qrySubconjuntosPrevia.first(); !j.qrySubconjuntosPrevia.eof(); j.qrySubconjuntosPrevia.next()) {
        EXPECT_EQ(j.qrySubconjuntosPrevia.fieldByName(QStringLiteral("NUMREF")).asInteger(), 10);
        EXPECT_EQ(j.qrySubconjuntosPrevia.fieldByName(QStringLiteral("LocalDeEstoque")).asString(), QStringLiteral("OF1"));
        EXPECT_EQ(j.qrySubconjuntosPrevia.fieldByName(QStringLiteral("ID_DOCPAGIT")).asInteger(), 1);
    }
    Digitar(j, {QStringLiteral("MA1"), QStringLiteral("MA2"), QStringLiteral("MA3")});
    EXPECT_EQ(j.qrySubconjuntosPrevia.fieldByName(QString::fromUtf8("Descrição")).asString(), QStringLiteral("Motor diesel"));
    EXPECT_EQ(Contar(QStringLiteral("SUBCONJSM")), 0);
    j.btnIncluir->click();
    EXPECT_EQ(Contar(QString::fromUtf8("SUBCONJSM where NUMREF = 10 and LocalDeEstoque = 'OF1' and MODELO = 'M1' and Situação = 'Estoque'")), 3)
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Contar(QString::fromUtf8("SubconjHis h inner join SUBCONJSM s on s.ID_SUBCONJ = h.ID_SUBCONJ "
                                       "where h.ID_DOCPAGIT = 1 and h.Operação = 'Estoque' and h.Histórico = 'Compra ' + s.CODIGO")),
              3);
    EXPECT_EQ(Valor(QStringLiteral("select dbo.ObterStatusSubconj(ID_SUBCONJ) from SUBCONJSM where CODIGO = 'MA2'")).toString(), QStringLiteral("Estoque"));
    EXPECT_TRUE(j.qrySubconjuntosPrevia.isEmpty());
    EXPECT_FALSE(j.Digitando());
    EXPECT_EQ(Listadas(j, QDate(2026, 3, 1)), (QList<int>{3, 4}));

    // the line without a place of its own takes the document's
    ASSERT_TRUE(Escolher(j, 3));
    j.qrySubconjuntosPrevia.first();
    EXPECT_EQ(j.qrySubconjuntosPrevia.fieldByName(QStringLiteral("LocalDeEstoque")).asString(), QStringLiteral("PAT"));
}

// A line linked meanwhile (another workstation included it) is refused inside the transaction;
// so is a run with a repeated or empty code, and then nothing of the run is written and the
// preview keeps what was typed.
TEST_F(SubconjuntoEntrada, LinhaVinculadaECodigosRecusados)
{
    TSubconjuntoEntrada primeira, segunda;
    Listadas(primeira, QDate(2026, 3, 1));
    Listadas(segunda, QDate(2026, 3, 1));
    ASSERT_TRUE(Escolher(primeira, 3));
    ASSERT_TRUE(Escolher(segunda, 3));
    Digitar(segunda, {QStringLiteral("B1"), QStringLiteral("B2")});

    struct Caso {
        QStringList codigos;
        const char *mensagem;
    } casos[] = {
        {{QStringLiteral("A1"), QStringLiteral("a1")}, "Já existe um subconjunto com o código a1"},
        {{QStringLiteral("A1"), QStringLiteral(" ")}, "É preciso informar o código de cada subconjunto"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        Digitar(primeira, c.codigos);
        presenter.shown.clear();
        primeira.btnIncluir->click();
        EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8(c.mensagem))) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(Contar(QStringLiteral("SUBCONJSM")), 0);
        EXPECT_EQ(primeira.qrySubconjuntosPrevia.recordCount(), 2);
        EXPECT_TRUE(primeira.Digitando());
    }
    Digitar(primeira, {QStringLiteral("A1"), QStringLiteral("A2")});
    primeira.btnIncluir->click();
    ASSERT_EQ(Contar(QStringLiteral("SUBCONJSM")), 2) << presenter.texts().join(u'\n').toStdString();

    presenter.shown.clear();
    segunda.btnIncluir->click();
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Os subconjuntos da linha 3 da nota já foram registrados")))
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SUBCONJSM")), 2);
    EXPECT_EQ(Contar(QStringLiteral("SubconjHis where ID_DOCPAGIT = 3")), 2);
    EXPECT_EQ(segunda.qrySubconjuntosPrevia.recordCount(), 2);

    // and straight, as the order of the calls a caller makes
    db::Connection &c = ModuloDados->Empresa;
    db::TransactionGuard t(c);
    EXPECT_THROW(IncluirSubconjuntosDaCompra(c, 3, 10, QStringLiteral("PAT"), {{QStringLiteral("C1"), {}, {}, {}}}), EErro);
    EXPECT_THROW(IncluirSubconjuntosDaCompra(c, 99, 10, QStringLiteral("PAT"), {{QStringLiteral("C1"), {}, {}, {}}}), EErro);
}

// Two workstations including one purchase line at once: the second, which read the line as free
// before the first committed, is refused and writes nothing.
TEST_F(SubconjuntoEntrada, DuasEstacoesNumaLinha)
{
    db::Connection &segunda = OutraEstacao();
    db::Connection &primeira = ModuloDados->Empresa;
    const QList<TUnidadeComprada> unidades{{QStringLiteral("A1"), {}, {}, {}}, {QStringLiteral("A2"), {}, {}, {}}};
    const QList<TUnidadeComprada> outras{{QStringLiteral("B1"), {}, {}, {}}, {QStringLiteral("B2"), {}, {}, {}}};
    if (NoPostgres()) {
        db::TransactionGuard t2(segunda);
        // the second has its view of the company before the first includes
        db::Dataset visao;
        visao.setConnection(&segunda);
        visao.setLockType(db::LockType::ReadOnly);
        visao.setSql(QStringLiteral("select count(*) from SubconjHis where ID_DOCPAGIT = 3"));
        visao.open();
        EXPECT_EQ(visao.field(0).asInteger(), 0);
        visao.close();
        {
            db::TransactionGuard t(primeira);
            IncluirSubconjuntosDaCompra(primeira, 3, 10, QStringLiteral("PAT"), unidades);
            t.commit();
        }
        EXPECT_ANY_THROW(IncluirSubconjuntosDaCompra(segunda, 3, 10, QStringLiteral("PAT"), outras));
    } else {
        // one writer at a time: the second comes after the first's commit
        {
            db::TransactionGuard t(primeira);
            IncluirSubconjuntosDaCompra(primeira, 3, 10, QStringLiteral("PAT"), unidades);
            t.commit();
        }
        db::TransactionGuard t2(segunda);
        EXPECT_THROW(IncluirSubconjuntosDaCompra(segunda, 3, 10, QStringLiteral("PAT"), outras), EErro);
    }
    EXPECT_EQ(Contar(QStringLiteral("SUBCONJSM")), 2);
    EXPECT_EQ(Contar(QStringLiteral("SubconjHis where ID_DOCPAGIT = 3")), 2);
}

// Closing with a preview typed asks, "no" first; closing without one does not.
TEST_F(SubconjuntoEntrada, FecharComPreviaPergunta)
{
    TSubconjuntoEntrada j;
    Listadas(j, QDate(2026, 3, 1));
    ASSERT_TRUE(Escolher(j, 1));
    presenter.shown.clear();
    resposta = ui::ModalResult::No;
    bool pode = true;
    j.ConsultarFechamento(pode);
    EXPECT_FALSE(pode);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Abandonar inclusão?")));
    resposta = ui::ModalResult::Yes;
    j.ConsultarFechamento(pode);
    EXPECT_TRUE(pode);
    j.btnLimpar->click();
    presenter.shown.clear();
    j.ConsultarFechamento(pode);
    EXPECT_TRUE(pode);
    EXPECT_TRUE(presenter.shown.empty());
}

// The marks window lists the chosen subassembly's marks of kind 'S', newest first and ties by
// the newest key; a mark added there is the subassembly's and stays listed.
TEST_F(SubconjuntoEntrada, MarcasDoSubconjunto)
{
    Subconjunto(QStringLiteral("SC1"));
    Subconjunto(QStringLiteral("SC2"));
    for (const char *sql : {"insert into RegMarcSub (Subconjunto, Tipo, Data, Acumulado) values ('SC2', 'S', '2026-03-01', 10)",
                            "insert into RegMarcSub (Subconjunto, Tipo, Data, Acumulado) values ('SC2', 'S', '2026-03-03', 30)",
                            "insert into RegMarcSub (Subconjunto, Tipo, Data, Acumulado) values ('SC2', 'S', '2026-03-03', 31)",
                            "insert into RegMarcSub (Subconjunto, Tipo, Data, Acumulado) values ('SC2', 'P', '2026-03-04', 99)",
                            "insert into RegMarcSub (Subconjunto, Tipo, Data, Acumulado) values ('SC1', 'S', '2026-03-05', 50)"})
        Sql(QString::fromLatin1(sql));
    TSubconjuntoAcumuladoEdicao j;
    const auto acumulados = [&j] {
        QList<int> a;
        for (j.qryRegMarcSub.first(); !j.qryRegMarcSub.eof(); j.qryRegMarcSub.next())
            a << j.qryRegMarcSub.fieldByName(QStringLiteral("Acumulado")).asInteger();
        return a;
    };
    j.edtSubconjunto->setText(QStringLiteral("sc2"));
    EXPECT_TRUE(j.Encontrado());
    EXPECT_EQ(j.qrySubconjuntos.fieldByName(QStringLiteral("Codigo")).asString(), QStringLiteral("SC2"));
    EXPECT_EQ(acumulados(), (QList<int>{31, 30, 10}));
    j.edtSubconjunto->setText(QStringLiteral("SC9"));
    EXPECT_FALSE(j.Encontrado());

    j.edtSubconjunto->setText(QStringLiteral("SC2"));
    j.qryRegMarcSub.append();
    j.qryRegMarcSub.fieldByName(QStringLiteral("Data")).setValue(QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    j.qryRegMarcSub.fieldByName(QStringLiteral("Acumulado")).setValue(40);
    j.qryRegMarcSub.post();
    EXPECT_EQ(Contar(QStringLiteral("RegMarcSub where Subconjunto = 'SC2' and Tipo = 'S' and Acumulado = 40")), 1);
    j.qryRegMarcSub.close();
    j.qryRegMarcSub.open();
    EXPECT_EQ(acumulados(), (QList<int>{40, 31, 30, 10}));
}

}
