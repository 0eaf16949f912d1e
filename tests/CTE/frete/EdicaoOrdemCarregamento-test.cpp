// Both loading-order editors on a real company, as a table of the twins: the lines' sum kept on
// the screen through edits and stored at the save whatever the screen held, an order worth
// nothing refused, the service's price filling a line, and a billed order (also one billed by
// another workstation after it was read) neither changed nor deleted; the linked document's text.
// Through keys: the sender and the recipient picked by name among the active clients, a standard
// history put into the remarks with F2, and the services' list with their IRRF and ISS rates.
#include "CTE/frete/ordens/EdicaoOrdemCarregamento.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/ui/FieldLink.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "platform/ui/Modal.h"
#include "NaJanela_p.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

struct Gemeo {
    const frete::TipoDaEdicaoDeOrdem &(*Tipo)();
    const char *Tabela;
    double PrecoDoServico;  // the region's freight price, or the service's own
};
const Gemeo kGemeos[] = {{&frete::EdicaoDeOrdemIntermunicipal, "OrdCarregamentoCT", 35},
                         {&frete::EdicaoDeOrdemMunicipal, "OrdCarregamentoNFS", 12.5}};

using namespace testefrete;

class EdicaoOrdemCarregamento : public ComConsultas {
protected:
    void SetUp() override
    {
        ComConsultas::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        Registrar(100, Papel::Cliente, QStringLiteral("Remetente"));
        Registrar(201, Papel::Cliente, QStringLiteral("Destino"));
        Registrar(202, Papel::Cliente, QStringLiteral("Parado"), true);
        for (const char *sql : {
                 "insert into REGIAO (CODREGIAO, DESCRICAO, PRECOFRETE) values ('R1', 'Norte', 35)",
                 "insert into REF (Numref, Codref, Ident, Tipo, Valorserv) values (7, 'S7', 'Carga', 'S', 12.5)",
                 "insert into DOCREC (NUMINT, Tipo, CODDOC, NUMDOC, SERDOC, VALOR, VALORLCTO, SITPGTO) values "
                 "(70, 'Conhecimento de transporte', 'CTE', 41, '1', 10, 10, 'P')",
             })
            Executar(QString::fromUtf8(sql));
        for (const Gemeo &g : kGemeos)
            Executar(QString::fromUtf8("insert into %1 (Numord, Remetente, [Destinatário], [Emissão], Valor, Numint) values "
                                       "(5, 100, 201, '2026-03-02 00:00:00', 10, 70), (6, 100, 201, '2026-03-02 00:00:00', 20, null)")
                         .arg(QString::fromLatin1(g.Tabela)));
    }
    static void Executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant Valor(const QString &sql) { return db::firstRow(ModuloDados->Empresa, sql, {}).value(0); }
    static void Linha(TEdicaoOrdemCarregamento &e, const QVariant &servico, const QVariant &valor)
    {
        db::Dataset &d = e.qryOrdCrgIT;
        d.append();
        d.fieldByName(QStringLiteral("Numref")).setValue(servico);
        if (!valor.isNull())
            d.fieldByName(QStringLiteral("Valor")).setValue(valor);
        d.post();
    }
    static double Total(TEdicaoOrdemCarregamento &e) { return e.TabelaEdicao.fieldByName(QStringLiteral("Valor")).asFloat(); }
    static QString Gravar(TEdicaoOrdemCarregamento &e, int *chave = nullptr)
    {
        QString mensagem;
        int k = 0;
        e.GravarRegistro(false, mensagem, chave ? chave : &k, true);
        return mensagem;
    }
    static void Abrir(TEdicaoOrdemCarregamento &e, int numord)
    {
        e.DefinirTextoDaChave(QString::number(numord));
        e.BuscarRegistroDaChave();
    }
};

TEST_F(EdicaoOrdemCarregamento, OTotalEASomaDasLinhasNaGravacao)
{
    for (const Gemeo &g : kGemeos) {
        SCOPED_TRACE(g.Tabela);
        TEdicaoOrdemCarregamento e(g.Tipo(), 1);
        e.TabelaEdicao.fieldByName(QStringLiteral("Remetente")).setValue(100);
        e.TabelaEdicao.fieldByName(QString::fromUtf8("Emissão")).setValue(QDate(2026, 3, 4).startOfDay());
        if (g.Tipo().TemDestino)
            e.TabelaEdicao.fieldByName(QStringLiteral("Rota")).setValue(QStringLiteral("R1"));
        // nothing in the lines: refused
        EXPECT_EQ(Gravar(e), QString::fromUtf8(frete::OrdemSemValor));
        Linha(e, 7, QVariant());
        // the empty value takes the price; the date the order's
        EXPECT_DOUBLE_EQ(e.qryOrdCrgIT.fieldByName(QStringLiteral("Valor")).asFloat(), g.PrecoDoServico);
        EXPECT_EQ(e.qryOrdCrgIT.fieldByName(QStringLiteral("Data")).asDateTime().date(), QDate(2026, 3, 4));
        Linha(e, 7, 100.0);
        Linha(e, 7, 0.5);
        EXPECT_DOUBLE_EQ(Total(e), g.PrecoDoServico + 100.5);
        // three edits: one changed, one deleted, one changed by less than the tolerance
        e.qryOrdCrgIT.first();
        e.qryOrdCrgIT.next();
        e.qryOrdCrgIT.edit();
        e.qryOrdCrgIT.fieldByName(QStringLiteral("Valor")).setValue(80.0);
        e.qryOrdCrgIT.post();
        e.qryOrdCrgIT.last();
        e.qryOrdCrgIT.remove();
        e.qryOrdCrgIT.first();
        e.qryOrdCrgIT.edit();
        e.qryOrdCrgIT.fieldByName(QStringLiteral("Valor")).setValue(g.PrecoDoServico + 1e-7);
        e.qryOrdCrgIT.post();
        EXPECT_NEAR(Total(e), g.PrecoDoServico + 80, 1e-6);
        // whatever the screen held, the save stores the lines' sum
        e.TabelaEdicao.fieldByName(QStringLiteral("Valor")).setValue(999.0);
        int chave = 0;
        ASSERT_EQ(Gravar(e, &chave), QString());
        ASSERT_GT(chave, 6);
        const QString tabela = QString::fromLatin1(g.Tabela);
        EXPECT_NEAR(Valor(QStringLiteral("select Valor from %1 where Numord = %2").arg(tabela).arg(chave)).toDouble(), g.PrecoDoServico + 80, 1e-6);
        EXPECT_NEAR(Valor(QStringLiteral("select sum(Valor) from %1it where Numord = %2").arg(tabela).arg(chave)).toDouble(), g.PrecoDoServico + 80,
                    1e-6);
    }
}

// The intermunicipal region typed or picked by its name; each line's service picked by its
// name in the grid, which writes its number and so its price; the municipal twin has no region.
TEST_F(EdicaoOrdemCarregamento, RegiaoEServicoPeloNome)
{
    Executar(QString::fromUtf8("insert into REGIAO (CODREGIAO, DESCRICAO, PRECOFRETE, POPULACAO, ROTA, DESTINO) "
                               "values ('R2', 'Leste', 40, 12000, 'BR-381', 'Vitória')"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Valorserv) values (8, 'S8', 'Armazenagem', 'S', 3), "
                            "(9, 'P9', 'Produto', 'G', 1)"));
    for (const Gemeo &g : kGemeos) {
        SCOPED_TRACE(g.Tabela);
        TEdicaoOrdemCarregamento e(g.Tipo(), 1);
        auto *regioes = e.findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxRota"));
        ASSERT_EQ(regioes != nullptr, g.Tipo().TemDestino);
        if (regioes) {
            ASSERT_EQ(regioes->count(), 2);
            EXPECT_EQ(regioes->itemText(0), QStringLiteral("Leste"));
            // each region by its description, code, population, route and destination
            QStringList titulos, leste;
            for (int c = 0; c < regioes->Selected.size(); ++c) {
                titulos << regioes->model()->headerData(c, Qt::Horizontal).toString();
                leste << regioes->model()->index(0, c).data().toString().trimmed();
            }
            EXPECT_EQ(titulos, (QStringList{QString::fromUtf8("Descrição"), QString::fromUtf8("Código"), QString::fromUtf8("População"),
                                            QStringLiteral("Rota"), QStringLiteral("Destino")}));
            EXPECT_EQ(leste, (QStringList{QStringLiteral("Leste"), QStringLiteral("R2"), QStringLiteral("12000"), QStringLiteral("BR-381"),
                                          QStringLiteral("Vitória")}));
            e.TabelaEdicao.fieldByName(QStringLiteral("Rota")).setValue(QStringLiteral("R1"));
            EXPECT_EQ(regioes->currentText(), QStringLiteral("Norte"));
            regioes->setCurrentIndex(0);
            emit regioes->activated(0);
            // leaving the combo writes the choice
            regioes->Link()->updateRecord();
            EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("Rota")).asString(), QStringLiteral("R2"));
        }
        auto *servicos = e.findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxIdent"));
        ASSERT_NE(servicos, nullptr);
        // services only, by name
        ASSERT_EQ(servicos->count(), 2);
        EXPECT_EQ(servicos->itemText(0), QStringLiteral("Armazenagem"));
        e.qryOrdCrgIT.append();
        servicos->setCurrentIndex(0);
        emit servicos->activated(0);
        servicos->Link()->updateRecord();
        EXPECT_EQ(e.qryOrdCrgIT.fieldByName(QStringLiteral("Numref")).asInteger(), 8);
        EXPECT_EQ(e.qryOrdCrgIT.fieldByName(QStringLiteral("Ident")).asString(), QStringLiteral("Armazenagem"));
        // priced by the region picked, or by the service
        EXPECT_DOUBLE_EQ(e.qryOrdCrgIT.fieldByName(QStringLiteral("Valor")).asFloat(), g.Tipo().TemDestino ? 40 : 3);
        e.qryOrdCrgIT.cancel();
    }
}

TEST_F(EdicaoOrdemCarregamento, FaturadaNaoEAlteradaNemExcluida)
{
    // the deletion's question and the one about the changes left behind: "Sim"
    presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
    for (const Gemeo &g : kGemeos) {
        SCOPED_TRACE(g.Tabela);
        const QString tabela = QString::fromLatin1(g.Tabela);
        TEdicaoOrdemCarregamento e(g.Tipo(), 2);
        Abrir(e, 5);
        ASSERT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("Numord")).asInteger(), 5);
        EXPECT_EQ(e.edtVinculo->text(), QStringLiteral("CTE         41          1"));
        Linha(e, 7, 5.0);
        EXPECT_EQ(Gravar(e), QString::fromUtf8("A ordem de carregamento 5 já foi faturada no documento 70 e não pode ser alterada"));
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1it where Numord = 5").arg(tabela)).toInt(), 0);
        e.DataSetsCancel();
        EXPECT_THROW(e.btnExcluirClick(nullptr), EAbort);
        EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("já foi faturada no documento 70 e não pode ser excluída")))
            << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1 where Numord = 5").arg(tabela)).toInt(), 1);

        // read unbilled, billed by another workstation, then saved here
        Abrir(e, 6);
        EXPECT_EQ(e.edtVinculo->text(), QString::fromUtf8("Sem vínculo") + QString(21, u' '));
        Linha(e, 7, 20.0);
        Executar(QStringLiteral("update %1 set Numint = 70 where Numord = 6").arg(tabela));
        EXPECT_EQ(Gravar(e), QString::fromUtf8("A ordem de carregamento 6 já foi faturada no documento 70 e não pode ser alterada"));
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1it where Numord = 6").arg(tabela)).toInt(), 0);
    }
}

// Both twins through the keys: the sender by name and the recipient by number among the active
// clients, F2 in the remarks putting the standard history at the caret, and the services' list
// showing each service's IRRF and ISS rates; saved by "Aplicar".
TEST_F(EdicaoOrdemCarregamento, PessoasHistoricoEServicosPelasListas)
{
    Executar(QStringLiteral("insert into LCBA3 (A03_DESHST) values ('Carga frágil')"));
    Executar(QStringLiteral("update REF set irrf = 1.5, iss = 5 where Numref = 7"));
    for (const Gemeo &g : kGemeos) {
        SCOPED_TRACE(g.Tabela);
        TEdicaoOrdemCarregamento e(g.Tipo(), 1);
        Mostrar(e);
        ASSERT_TRUE(e.cbxRemetente && e.cbxDestinatario);
        EXPECT_EQ(Itens(e.cbxRemetente), (QStringList{QStringLiteral("Destino"), QStringLiteral("Remetente")}));
        DigitarESair(e.cbxRemetente, QStringLiteral("Remetente"));
        EXPECT_EQ(e.edtRemetente->text().trimmed(), QStringLiteral("100"));
        DigitarESair(e.edtDestinatario, QStringLiteral("201"));
        EXPECT_EQ(e.cbxDestinatario->currentText(), QStringLiteral("Destino"));
        if (g.Tipo().TemDestino)
            DigitarESair(e.edtRota, QStringLiteral("R1"));

        ClicarEm(e.edtObservacoes);
        Digitar(QStringLiteral("Aviso: "));
        {
            ui::ScopedModalRunner consulta([](QWidget *) { return int(ui::ModalResult::Ok); });
            Tecla(Qt::Key_F2);
        }
        EXPECT_EQ(e.edtObservacoes->text(), QString::fromUtf8("Aviso: Carga frágil"));

        // the list's columns: identification, code, number, IRRF and ISS
        QAbstractItemModel *servicos = e.cbxIdent->model();
        ASSERT_EQ(servicos->columnCount(), 5);
        EXPECT_EQ(servicos->headerData(3, Qt::Horizontal).toString(), QStringLiteral("IRRF"));
        EXPECT_EQ(servicos->headerData(4, Qt::Horizontal).toString(), QStringLiteral("ISS"));
        const int carga = e.cbxIdent->findText(QStringLiteral("Carga"));
        ASSERT_GE(carga, 0);
        // as the operator reads them
        EXPECT_EQ(servicos->index(carga, 3).data().toString(), QStringLiteral("1,5"));
        EXPECT_EQ(servicos->index(carga, 4).data().toString(), QStringLiteral("5"));

        ClicarEm(e.dbgItens);
        Tecla(Qt::Key_Insert);
        ClicarNaCelula(e.dbgItens, 0, QString::fromUtf8("Identificação"));
        Digitar(QStringLiteral("Carga"));
        Tecla(Qt::Key_Tab);
        EXPECT_EQ(TextoDaCelula(e.dbgItens, 0, QString::fromUtf8("Serviço")).trimmed(), QStringLiteral("7"));
        QTest::mouseClick(e.btnAplicar, Qt::LeftButton);
        const QVariantList ordem = db::firstRow(
            ModuloDados->Empresa,
            QString::fromUtf8("select Remetente, [Destinatário], [Observações] from %1 where Numord > 6").arg(QString::fromLatin1(g.Tabela)), {});
        EXPECT_EQ(ordem, (QVariantList{100, 201, QString::fromUtf8("Aviso: Carga frágil")})) << presenter.texts().join(u'\n').toStdString();
    }
}

TEST(TextoDoDocumentoVinculado, CodigoNumeroESerie)
{
    const struct {
        QVariant coddoc, numdoc, serdoc;
        const char *texto;
    } casos[] = {
        {QVariant(), QVariant(), QVariant(), "Sem vínculo                     "},
        {QStringLiteral("CTE"), 123, QStringLiteral("1 "), "CTE        123          1"},
        {QStringLiteral("NF "), QVariant(), QVariant(), "NF                     "},
        {QString(), 7, QStringLiteral("U"), "7          U"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(frete::TextoDoDocumentoVinculado(c.coddoc, c.numdoc, c.serdoc), QString::fromUtf8(c.texto)) << c.texto;
}

}
