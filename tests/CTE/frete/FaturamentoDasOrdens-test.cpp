// Loading orders billed on a real company, the two kinds as one table: the transport document
// with the sender and the orders' total as freight, the service invoice with its one item; two
// workstations billing one order, the second failing with the order and writing nothing; an
// editor closed without saving links nothing.
#include "CTE/frete/geracao/FaturamentoDasOrdens.h"
#include "Repositorio/core/Excecoes.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "support/ModuloConectado.h"

#include <tuple>

namespace {

class FaturamentoDasOrdens : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (100, 'Remetente', 'MG'), (201, 'Destino', 'MG')"));
        for (const char *tabela : {"OrdCarregamentoCT", "OrdCarregamentoNFS"})
            Executar(QString::fromUtf8("insert into %1 (Numord, Remetente, [Destinatário], [Emissão], Valor) values "
                                       "(5, 100, 201, '2026-03-02 00:00:00', 150), (6, 100, 201, '2026-03-02 00:00:00', 50)")
                         .arg(QString::fromUtf8(tabela)));
        Executar(QStringLiteral("insert into REF (Numref, Ident, Unidade) values (7, 'Frete municipal', 'UN')"));
        Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('301', 'Fretes')"));
        Executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('10', 'Transporte')"));
        Executar(QStringLiteral("delete from FILIAL"));
        Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('01', 'Matriz', 'MG')"));
        Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Pátio', '01')"));
    }
    static void Executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QString Valor(const QString &sql) { return db::firstRow(ModuloDados->Empresa, sql, {}).value(0).toString(); }
    // what the operator completes in the editor: the place, the category and cost-centre lines,
    // then "OK"
    static bool Gravar(TEdicaoDocFinanceiro &e)
    {
        e.TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
        for (const auto &[conjunto, coluna, conta] : {std::tuple{"qryDocpagev", "CONTAEV", "301"}, std::tuple{"qryDocpagcc", "CONTACC", "10"}}) {
            db::Dataset *d = e.Conjunto(QString::fromLatin1(conjunto));
            if (!d->isActive())
                d->open();
            d->append();
            d->fieldByName(QString::fromLatin1(coluna)).setValue(QString::fromLatin1(conta));
            d->fieldByName(QStringLiteral("VALOR")).setValue(e.TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).value());
            d->post();
        }
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        if (!mensagem.isEmpty())
            throw EErro(mensagem);
        return chave > 0;
    }
    static frete::PedidoDeFaturamento Pedido(std::vector<qint64> ordens)
    {
        frete::PedidoDeFaturamento p;
        p.Ordens = std::move(ordens);
        p.Servico = 7;
        p.Emissao = QDate(2026, 3, 3);
        return p;
    }
};

TEST_F(FaturamentoDasOrdens, AsDuasOrdensNumDocumento)
{
    const struct {
        const frete::TipoDeOrdem &tipo;
        const char *documento;  // Tipo | CLIENTE | REMETENTE | VALORLCTO (the taker is the editor's to set)
        const char *item;       // NUMREF | QTDE | VALOR of its item, empty for none
    } casos[] = {
        {frete::OrdensIntermunicipais(), "Conhecimento de transporte||100|200|", ""},
        {frete::OrdensMunicipais(), "Nota de serviço|100||200|", "7|1|200|"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo.Tabela);
        const qint64 numint = frete::FaturarOrdens(c.tipo, Pedido({5, 6}), Gravar);
        ASSERT_GT(numint, 0);
        const QVariantList d = db::firstRow(ModuloDados->Empresa,
                                            QStringLiteral("select Tipo, CLIENTE, REMETENTE, VALORLCTO from DOCREC where NUMINT = :N"), {{"N", numint}});
        QString linha;
        for (const QVariant &v : d)
            linha += v.toString() + u'|';
        EXPECT_EQ(linha, QString::fromUtf8(c.documento));
        const QVariantList i =
            db::firstRow(ModuloDados->Empresa, QStringLiteral("select NUMREF, QTDE, VALOR from DOCRECIT where NUMINT = :N"), {{"N", numint}});
        QString item;
        for (const QVariant &v : i)
            item += v.toString() + u'|';
        EXPECT_EQ(item, QString::fromUtf8(c.item));
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1 where Numint = %2").arg(QString::fromUtf8(c.tipo.Tabela)).arg(numint)),
                  QStringLiteral("2"));
    }
}

TEST_F(FaturamentoDasOrdens, DuasEstacoesUmaOrdem)
{
    // both listed orders 5 and 6; the other workstation billed 6 first
    const qint64 outra = frete::FaturarOrdens(frete::OrdensIntermunicipais(), Pedido({6}), Gravar);
    ASSERT_GT(outra, 0);
    try {
        frete::FaturarOrdens(frete::OrdensIntermunicipais(), Pedido({5, 6}), Gravar);
        ADD_FAILURE() << "an order billed twice";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("O item 6 já foi faturado no documento %1").arg(outra));
    }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OrdCarregamentoCT where Numint is null")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select Numint from OrdCarregamentoCT where Numord = 6")), QString::number(outra));
}

// Every mark taken back: the editor still opens, for the sender searched at 0, and its save
// links no order; without a sender nothing opens.
TEST_F(FaturamentoDasOrdens, NadaMarcadoAbreOEditorEmZero)
{
    const struct {
        const frete::TipoDeOrdem &tipo;
        const char *pessoa;  // the sender's column in the document
        const char *valor;   // where the value goes: the freight, or the one item
    } casos[] = {
        {frete::OrdensIntermunicipais(), "REMETENTE", "VALUNITRP"},
        {frete::OrdensMunicipais(), "CLIENTE", "item"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo.Tabela);
        auto pedido = Pedido({});
        pedido.Remetente = 100;
        QString visto;
        const qint64 numint = frete::FaturarOrdens(c.tipo, pedido, [&](TEdicaoDocFinanceiro &e) {
            const QVariant valor = QString::fromLatin1(c.valor) == u"item" ? e.ItensDoDocumento()->fieldByName(QStringLiteral("VALOR")).value()
                                                                            : e.TabelaEdicao.fieldByName(QString::fromLatin1(c.valor)).value();
            visto = e.TabelaEdicao.fieldByName(QString::fromLatin1(c.pessoa)).value().toString() + u' ' + QString::number(valor.toDouble());
            try {
                return Gravar(e);
            } catch (const EErro &) {
                return false;  // the editor's own rules may refuse a document of 0
            }
        });
        EXPECT_EQ(visto, QStringLiteral("100 0"));
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1 where Numint is not null").arg(QString::fromUtf8(c.tipo.Tabela))),
                  QStringLiteral("0"));
        if (numint > 0)
            Executar(QStringLiteral("delete from DOCREC where NUMINT = %1").arg(numint));
    }
    // neither an order nor a sender
    EXPECT_THROW(frete::FaturarOrdens(frete::OrdensIntermunicipais(), Pedido({}), Gravar), EErro);
}

TEST_F(FaturamentoDasOrdens, EditorFechadoSemGravarNaoVincula)
{
    EXPECT_EQ(frete::FaturarOrdens(frete::OrdensIntermunicipais(), Pedido({5}), [](TEdicaoDocFinanceiro &) { return false; }), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OrdCarregamentoCT where Numint is not null")), QStringLiteral("0"));
    EXPECT_THROW(frete::FaturarOrdens(frete::OrdensIntermunicipais(), Pedido({}), Gravar), EErro);
}

}
