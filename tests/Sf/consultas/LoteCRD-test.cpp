// A CRD batch gives its situation to the payables typed into it: all of them with their
// instalments and history rows, or none.
#include "Sf/consultas/LoteCRD.h"

#include "Sf/consultas/EdicaoCRD.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "support/ModuloConectado.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace lotecrd_teste {

// Fixture that seeds one situation and seven payables before each test. Two of the payables pass
// the filter built at the end of SetUp; the other five each break exactly one of its conditions,
// so a refusal can be traced to a single rule. The helpers go straight to the company database
// through ModuloDados, so what a test reads back is what was stored, not what the batch code
// reports.
class LoteCRD : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // tested again here; the inserts below would otherwise go through a null ModuloDados.
        if (HasFatalFailure() || !ModuloDados)
            return;
        Executar(QStringLiteral("insert into SITUACAO (CODIGO, Descrição) values ('CRD', 'Em cobrança')"));
        // Reads back the key the database gave the row just inserted. This holds as long as
        // nothing else inserts into SITUACAO in between.
        situacao = Ler(QStringLiteral("select max(ID) from SITUACAO")).toInt();
        pendente = Payable(QStringLiteral("001"), QDate(2025, 3, 10), QStringLiteral("P"), QStringLiteral("P"));
        // Included on 31 March at 15:30, the last day of the filter: a comparison against midnight
        // of the end date would lose it.
        doUltimoDia = Payable(QStringLiteral("001"), QDate(2025, 3, 31), QStringLiteral("P"), QStringLiteral("P"));
        // The payable itself is pending and only its second instalment is settled, so refusing it
        // takes a look into DOCPAGVC as well as DOCPAG.
        parcelaQuitada = Payable(QStringLiteral("001"), QDate(2025, 3, 12), QStringLiteral("P"), QStringLiteral("Q"));
        parcelaTransferida = Payable(QStringLiteral("001"), QDate(2025, 3, 12), QStringLiteral("P"), QStringLiteral("T"));
        outroLocal = Payable(QStringLiteral("002"), QDate(2025, 3, 12), QStringLiteral("P"), QStringLiteral("P"));
        // One day past the end of the filter, 1 April against 31 March, with everything else
        // acceptable.
        foraDoPeriodo = Payable(QStringLiteral("001"), QDate(2025, 4, 1), QStringLiteral("P"), QStringLiteral("P"));
        // The reverse of parcelaQuitada: both instalments are pending and the payable is the
        // settled one.
        quitado = Payable(QStringLiteral("001"), QDate(2025, 3, 12), QStringLiteral("Q"), QStringLiteral("P"));
        // Filled by position: situation, place, first day, last day.
        filtro = {situacao, QStringLiteral("001"), QDate(2025, 3, 1), QDate(2025, 3, 31)};
    }

    // Binds by position: parseFrom makes the parameters out of the names in the SQL and valores[i]
    // goes to the i-th of them. The list must follow the order of the names and must not be longer
    // than they are.
    static void Executar(const QString &sql, const QVariantList &valores = {})
    {
        db::Params p;
        p.parseFrom(sql);
        for (int i = 0; i < valores.size(); ++i)
            p[i].setValue(valores[i]);
        ModuloDados->Empresa.execute(sql, p);
    }
    // Gives the first column of the first row, or an invalid QVariant when there is no row. With
    // toInt() that reads as 0, so a key of 0 means the row was not there.
    static QVariant Ler(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // A payable with two instalments, the second in the given situation.
    static int Payable(const QString &local, const QDate &inclusao, const QString &situacao, const QString &segunda)
    {
        // The payables all share CODDOC 'DUP' and NUMDOC 77, so only NUMINT tells them apart.
        // VALORLCTO is 300 and VALOR 100 so that a test can see which of the two was taken.
        Executar(QStringLiteral("insert into DOCPAG (Tipo, LOCAL, CODDOC, NUMDOC, DATAINC, DATAVENC, VALORLCTO, VALOR, SITPGTO) "
                                "values ('Comum', :L, 'DUP', 77, :I, :V, 300, 100, :S)"),
                 {local, QDateTime(inclusao, QTime(15, 30)), QDateTime(inclusao.addDays(30), QTime(0, 0)), situacao});
        const int numint = Ler(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
        // The first instalment is always pending; asking for 'Q' gives one 'P' and one 'Q', which
        // leaves the payable only partly open.
        for (const QString &s : {QStringLiteral("P"), segunda})
            Executar(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (:N, :V, 100, :S)"),
                     {numint, QDateTime(inclusao.addDays(60), QTime(0, 0)), s});
        return numint;
    }
    // The condition is pasted into the SQL, so text values need their own quotes. Both arguments
    // go into one arg call, which keeps a percent mark inside the condition from being replaced in
    // a second pass.
    int Contar(const QString &tabela, const QString &condicao = QStringLiteral("1 = 1"))
    {
        return Ler(QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao)).toInt();
    }
    // Looks at the four tables a batch writes to. SetUp leaves CRD and Situação null, so one value
    // that is not null is already a trace of a batch; it fits only tests where no batch went
    // through.
    void NadaGravado()
    {
        EXPECT_EQ(Contar(QStringLiteral("CRD")), 0);
        EXPECT_EQ(Contar(QStringLiteral("HistoricoSituacao")), 0);
        EXPECT_EQ(Contar(QStringLiteral("DOCPAG"), QStringLiteral("CRD is not null or Situação is not null")), 0);
        EXPECT_EQ(Contar(QStringLiteral("DOCPAGVC"), QStringLiteral("CRD is not null or Situação is not null")), 0);
    }
    // Leaves Id at its default. AplicarCRD writes the new key into the header it is given, so
    // tests keep the result in a variable of their own.
    sf::CabecalhoDoCRD Cabecalho() const
    {
        sf::CabecalhoDoCRD c;
        c.Situacao = situacao;
        c.Local = QStringLiteral("001");
        c.Observacao = QStringLiteral("Lote de março");
        return c;
    }

    int situacao = 0, pendente = 0, doUltimoDia = 0, parcelaQuitada = 0, parcelaTransferida = 0, outroLocal = 0,
        foraDoPeriodo = 0, quitado = 0;
    sf::FiltroDoCRD filtro;
};

TEST_F(LoteCRD, UmNumeroSoEntraPendenteDoLocalENoPeriodo)
{
    EXPECT_EQ(sf::BuscarDocumentoDoCRD(ModuloDados->Empresa, pendente, filtro).Numint, pendente);
    // the end date counts by its whole day, whatever the hour of the inclusion
    EXPECT_EQ(sf::BuscarDocumentoDoCRD(ModuloDados->Empresa, doUltimoDia, filtro).Numint, doUltimoDia);
    const auto d = sf::BuscarDocumentoDoCRD(ModuloDados->Empresa, pendente, filtro);
    EXPECT_EQ(d.Documento, QStringLiteral("DUP"));
    EXPECT_DOUBLE_EQ(d.Valor, 300.0);
    // The first five break one condition each and 99999 is a number no payable has. All six get
    // the same message, so the caller is not told which condition failed.
    for (int recusado : {parcelaQuitada, parcelaTransferida, outroLocal, foraDoPeriodo, quitado, 99999}) {
        try {
            sf::BuscarDocumentoDoCRD(ModuloDados->Empresa, recusado, filtro);
            // Reached only when nothing was thrown. It does not end the test, so the remaining
            // numbers are still tried.
            ADD_FAILURE() << "aceitou " << recusado;
        } catch (const EErro &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Documento não encontrado.")) << recusado;
        }
    }
    // Each case spoils one field of a good filter and looks up pendente, which that filter would
    // accept, so the message has to come from the check of the filter itself.
    struct Caso {
        sf::FiltroDoCRD filtro;
        const char *mensagem;
    };
    // A place of one blank counts as missing, and either end of the period left out gives the same
    // message.
    const Caso casos[] = {
        {{QVariant(), QStringLiteral("001"), filtro.Inicio, filtro.Fim}, "É preciso informar a situação."},
        {{situacao, QStringLiteral(" "), filtro.Inicio, filtro.Fim}, "É preciso informar o local."},
        {{situacao, QStringLiteral("001"), QDate(), filtro.Fim}, "É preciso informar o período de pesquisa."},
        {{situacao, QStringLiteral("001"), filtro.Inicio, QDate()}, "É preciso informar o período de pesquisa."},
    };
    for (const Caso &c : casos) {
        try {
            sf::BuscarDocumentoDoCRD(ModuloDados->Empresa, pendente, c.filtro);
            ADD_FAILURE() << c.mensagem;
        } catch (const EErro &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST_F(LoteCRD, AplicarGravaCabecalhoDocumentosParcelasEHistorico)
{
    sf::CabecalhoDoCRD c = Cabecalho();
    // The batch date, 2 April, lies after the period searched: the period limits the payables, not
    // the day of the batch.
    const int id = sf::AplicarCRD(ModuloDados->Empresa, c, {pendente, doUltimoDia}, filtro, QStringLiteral("maria"),
                                  QDate(2025, 4, 2));
    EXPECT_GT(id, 0);
    EXPECT_EQ(c.Id, id);
    EXPECT_EQ(Contar(QStringLiteral("CRD"), QStringLiteral("Id = %1 and Local = '001' and Observação = 'Lote de março'").arg(id)), 1);
    EXPECT_EQ(Ler(QStringLiteral("select Data from CRD")).toDate(), QDate(2025, 4, 2));
    // The same text serves DOCPAG, DOCPAGVC and HistoricoSituacao, since the three name these
    // columns alike.
    const QString marcados = QStringLiteral("CRD = %1 and Situação = %2").arg(id).arg(situacao);
    EXPECT_EQ(Contar(QStringLiteral("DOCPAG"), marcados), 2);
    // Two payables with two instalments each make four; the next count, without the situation,
    // shows that no instalment of another payable was marked.
    EXPECT_EQ(Contar(QStringLiteral("DOCPAGVC"), marcados), 4);
    EXPECT_EQ(Contar(QStringLiteral("DOCPAGVC"), QStringLiteral("CRD is not null")), 4);
    EXPECT_EQ(Contar(QStringLiteral("HistoricoSituacao"),
                     QStringLiteral("Tabela = 'DOCPAG' and Operador = 'maria' and Valor = 300 and Documento = 'DUP' and ") + marcados),
              2);
    EXPECT_EQ(Contar(QStringLiteral("HistoricoSituacao"), QStringLiteral("IdTabela = Numint")), 2);
}

TEST_F(LoteCRD, UmNumeroRepetidoOuUmaListaVaziaNaoGravaNada)
{
    // The number typed is compared with those already in the list: present, it throws; absent, it
    // passes.
    EXPECT_THROW(sf::VerificarRepeticaoNoCRD({pendente, doUltimoDia}, pendente), EErro);
    EXPECT_NO_THROW(sf::VerificarRepeticaoNoCRD({doUltimoDia}, pendente));
    sf::CabecalhoDoCRD c = Cabecalho();
    try {
        // The repeated number comes third, after two good ones, and NadaGravado at the end shows
        // that those two left nothing behind.
        sf::AplicarCRD(ModuloDados->Empresa, c, {pendente, doUltimoDia, pendente}, filtro, QString(), QDate(2025, 4, 2));
        ADD_FAILURE() << "aceitou a repetição";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Documento já informado neste CRD."));
    }
    EXPECT_THROW(sf::AplicarCRD(ModuloDados->Empresa, c, {}, filtro, QString(), QDate(2025, 4, 2)), EErro);
    NadaGravado();
}

// The last history row refused by the database: the header, the payables and the instalments
// written before it are undone with it.
TEST_F(LoteCRD, UmaFalhaNaUltimaLinhaDeHistoricoDesfazTudo)
{
    // The skip leaves the test at once, before the trigger is created.
    if (NoPostgres())
        GTEST_SKIP() << "the refusing trigger is SQLite's";
    // Only the history row of doUltimoDia, given last in the batch, is refused. In SQLite,
    // RAISE(ABORT) undoes the refused statement and leaves the earlier ones of the transaction
    // standing, so the empty tables below need a rollback of the whole batch.
    ModuloDados->Empresa.executeNative(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON HistoricoSituacao WHEN NEW.Numint = %1 "
                                                      "BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                                           .arg(doUltimoDia));
    sf::CabecalhoDoCRD c = Cabecalho();
    // Any exception will do, because the refusal starts in the database and not in the batch's own
    // checks.
    EXPECT_ANY_THROW(sf::AplicarCRD(ModuloDados->Empresa, c, {pendente, doUltimoDia}, filtro, QString(), QDate(2025, 4, 2)));
    // The header in memory must not keep the key of a row that was undone.
    EXPECT_EQ(c.Id, 0);
    NadaGravado();
}

// Another workstation settles an instalment after the number was typed: the batch finds the
// payable again and refuses it, writing nothing.
TEST_F(LoteCRD, UmDocumentoQuitadoPorOutraEstacaoNoMeioTempoERecusado)
{
    // Shows that the payable was acceptable before the other station touched it; otherwise the
    // later refusal would prove nothing.
    ASSERT_NO_THROW(sf::BuscarDocumentoDoCRD(ModuloDados->Empresa, doUltimoDia, filtro));
    QString conexao = ModuloDados->Empresa.connectionString();
    DefinirValorConexao(conexao, QStringLiteral("Password"), QString::fromLatin1(Senha));
    {
        // The second connection commits and is destroyed with this block, so none of its locks can
        // stand in the way of the batch.
        db::Connection outra(QStringLiteral("OutraEstacao"));
        outra.setConnectionString(conexao);
        outra.open();
        db::TransactionGuard t(outra);
        outra.execute(QStringLiteral("update DOCPAGVC set SITPGTO = 'Q' where NUMINT = %1").arg(doUltimoDia));
        t.commit();
    }
    sf::CabecalhoDoCRD c = Cabecalho();
    try {
        sf::AplicarCRD(ModuloDados->Empresa, c, {pendente, doUltimoDia}, filtro, QString(), QDate(2025, 4, 2));
        ADD_FAILURE() << "aceitou o documento quitado";
    } catch (const EErro &e) {
        // The message carries the number refused, 'doUltimoDia' here, so the operator can tell
        // which row of the batch to remove.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::number(doUltimoDia))) << e.what();
    }
    NadaGravado();
}

// The window: each number typed fills its row or is told and left without columns; Apply
// writes the rows found.
TEST_F(LoteCRD, AJanelaPreencheCadaNumeroEAplicaOLote)
{
    TEdicaoCRD janela(nullptr);
    // Putting an item into a QTableWidget emits its change signals, so the window reacts as it
    // does to typing. The table takes ownership of the item and deletes the one it replaces.
    const auto digitar = [&](int linha, int numint) {
        janela.grdDocumentos->setItem(linha, 0, new QTableWidgetItem(QString::number(numint)));
    };
    digitar(0, pendente);
    EXPECT_EQ(presenter.texts().size(), 1u); // no situation yet
    EXPECT_EQ(janela.grdDocumentos->item(0, 1), nullptr);
    // The entry is found by the situation's ID kept as item data, so the test does not depend on
    // the order of the list.
    janela.cbxSituacao->setCurrentIndex(janela.cbxSituacao->findData(situacao));
    janela.edtLocal->setText(QStringLiteral("001"));
    janela.edtDataIni->setDate(filtro.Inicio);
    janela.edtDataFim->setDate(filtro.Fim);
    // The same number again, now with the header filled in: what was told before becomes a row
    // with its columns.
    digitar(0, pendente);
    ASSERT_NE(janela.grdDocumentos->item(0, 1), nullptr);
    EXPECT_EQ(janela.grdDocumentos->item(0, 1)->text(), QStringLiteral("DUP"));
    digitar(1, pendente);
    EXPECT_TRUE(presenter.texts().last().contains(QStringLiteral("Documento já informado neste CRD.")))
        << presenter.texts().last().toStdString();
    digitar(1, quitado);
    EXPECT_TRUE(presenter.texts().last().contains(QStringLiteral("Documento não encontrado.")));
    digitar(1, doUltimoDia);
    // After two refusals in row 1 the third number stands there, and Numeros gives the numbers in
    // row order.
    EXPECT_EQ(janela.Numeros(), (std::vector<int>{pendente, doUltimoDia}));
    // click() runs the connected code before it returns, so the results can be read on the next
    // line.
    janela.btnAplicar->click();
    EXPECT_GT(janela.Cabecalho.Id, 0);
    EXPECT_EQ(Contar(QStringLiteral("HistoricoSituacao"), QStringLiteral("CRD = %1").arg(janela.Cabecalho.Id)), 2);
}

} // namespace lotecrd_teste
