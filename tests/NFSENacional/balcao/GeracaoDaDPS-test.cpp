// " Gerar DPS" on a real company: the row, the link and the file; again on the same row; the
// refusals (status, no items, another kind, a folder that cannot be written) leave nothing.
#include "NFSENacional/balcao/GeracaoDaDPS.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "tests/NFSENacional/xml/NotaDeServicoNoBanco.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nfsenacional;

namespace {

// The fixture covers generation by one workstation and by two. Valor and Lotes read through the
// company's main connection, while OutraEstacao opens a second login whose connections and role
// TearDown has to undo in a fixed order.
class GeracaoDaDPS : public testnfse::NotaDeServicoNoBanco {
protected:
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
    // Counts the rows of the whole table, so a stray row for another document is noticed too.
    static int Lotes() { return Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(); }

    // The second station's connections close before the base fixture tears down. bancoPostgres is
    // read before that call and kept in noServidor, so the decision does not depend on what the
    // tear-down does to it. The role goes last because PostgreSQL refuses to drop one that still
    // holds privileges in a database.
    void TearDown() override
    {
        outra_.reset();
        outraGeral_.reset();
        const bool noServidor = !bancoPostgres.isEmpty();
        testnfse::NotaDeServicoNoBanco::TearDown();
        // login_ is empty unless the test called OutraEstacao, and then there is no role to drop.
        if (noServidor && !login_.isEmpty()) {
            db::Connection c(QStringLiteral("limpeza"));
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(login_));
        }
    }
    // A second workstation: its own login and its own connection to the company.
    db::Connection &OutraEstacao()
    {
        // PostgreSQL roles belong to the whole server, not to one database, so the process id
        // keeps test processes running at the same time from sharing a login.
        login_ = QStringLiteral("estacao_nfse_%1").arg(QCoreApplication::applicationPid());
        // The connection strings below use the password that CriarLogin returns, not the one
        // passed in.
        const QString senha = ModuloDados->CriarLogin(login_, QStringLiteral("0utr@Estacao"));
        ModuloDados->ConcederAcessoBanco(login_);
        // Starting from the main connection's string and changing only user and password keeps the
        // second station on the same company.
        QString conexao = ModuloDados->Empresa.connectionString();
        DefinirValorConexao(conexao, QStringLiteral("User ID"), login_);
        DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
        // its general database too, where the taker is read from
        QString geral = ModuloDados->Geral.connectionString();
        DefinirValorConexao(geral, QStringLiteral("User ID"), login_);
        DefinirValorConexao(geral, QStringLiteral("Password"), senha);
        outraGeral_ = std::make_unique<db::Connection>(QStringLiteral("OutraEstacaoGeral"));
        outraGeral_->setConnectionString(geral);
        outraGeral_->open();
        outra_ = std::make_unique<db::Connection>(QStringLiteral("OutraEstacao"));
        outra_->setConnectionString(conexao);
        outra_->open();
        // The reference stays valid until TearDown, or until another call here replaces the
        // connection.
        return *outra_;
    }

    QTemporaryDir pasta_;
    QString login_;
    // Both stay null in tests with a single station, where the resets in TearDown do nothing.
    std::unique_ptr<db::Connection> outraGeral_, outra_;
};

// Returns the message of the EErro that f throws, or an empty string if it throws nothing, so
// comparing with an expected text also fails when the refusal did not happen. Other exceptions
// pass through.
QString Mensagem(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EErro &e) {
        return e.Mensagem();
    }
    return QString();
}

} // namespace

TEST_F(GeracaoDaDPS, GravaOLoteLigaODocumentoEEscreveOArquivo)
{
    const ResultadoDaGeracaoDPS r = GerarDPS(ModuloDados->Empresa, {123, pasta_.path()});
    EXPECT_EQ(r.IdDps, QStringLiteral("DPS310620021122233300018100001000000000000123"));
    EXPECT_GT(r.IdDadosNfe, 0);
    EXPECT_EQ(Valor(QStringLiteral("select ID_DadosNFE from DOCREC where NUMINT = 123")).toLongLong(), r.IdDadosNfe);
    // Tail shared by the queries below, bound to the id just returned, so they read the row of
    // this generation.
    const QString lote = QStringLiteral(" from LoteEnvioNFE where ID_DadosNFE = %1").arg(r.IdDadosNfe);
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno") + lote).toString(), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select Chave") + lote).toString(), r.IdDps);
    // The XML must be identical in four places: the result, the row, the file and the third line
    // of the panel.
    EXPECT_EQ(Valor(QStringLiteral("select XML_Envio") + lote).toString().toUtf8(), r.Xml);
    EXPECT_EQ(r.Arquivo, pasta_.filePath(QStringLiteral("123-env-dpsNaoAssinado.xml")));
    QFile f(r.Arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), r.Xml);
    EXPECT_EQ(r.Painel.value(0), QStringLiteral("XML do DPS gerado com sucesso"));
    EXPECT_EQ(r.Painel.value(2).toUtf8(), r.Xml);

    // again, also from a refusal: the same row
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '9'"));
    const ResultadoDaGeracaoDPS outra = GerarDPS(ModuloDados->Empresa, {123, pasta_.path()});
    EXPECT_EQ(outra.IdDadosNfe, r.IdDadosNfe);
    EXPECT_EQ(Lotes(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno") + lote).toString(), QStringLiteral("1"));

    // issued, cancelled or being processed: not again
    for (const char *status : {"4", "6", "7"}) {
        // A status set by hand must survive the refused call; falling back to "1" would make an
        // issued NFS-e look unsent.
        ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '%1'").arg(QLatin1String(status)));
        EXPECT_EQ(Mensagem([&] { GerarDPS(ModuloDados->Empresa, {123, pasta_.path()}); }), QString::fromUtf8(kGeracaoDaDPSNaoPermitida)) << status;
        EXPECT_EQ(Valor(QStringLiteral("select StatusInterno") + lote).toString(), QString::fromLatin1(status));
    }
}

TEST_F(GeracaoDaDPS, RecusasNaoDeixamLoteNemArquivo)
{
    // A null Mensagem marks the case whose text is checked only by its beginning. Document 125
    // exists but is of another kind, and is told as not found just like 999, which does not exist.
    struct Caso {
        const char *Nome;
        qint64 Numint;
        bool PastaQueExiste;
        const char *Mensagem;
    } casos[] = {
        {"sem itens", 124, true, "A nota de serviço não tem itens"},
        {"outro tipo", 125, true, "A nota de serviço 125 não foi encontrada."},
        {"não existe", 999, true, "A nota de serviço 999 não foi encontrada."},
        {"pasta", 123, false, nullptr},
    };
    for (const auto &c : casos) {
        // "falta" is never created, so the document itself is valid and only writing the file can
        // fail. This is the case where a row and a link could be left behind.
        const QString pasta = c.PastaQueExiste ? pasta_.path() : pasta_.filePath(QStringLiteral("falta"));
        const QString m = Mensagem([&] { GerarDPS(ModuloDados->Empresa, {c.Numint, pasta}); });
        if (c.Mensagem)
            EXPECT_EQ(m, QString::fromUtf8(c.Mensagem)) << c.Nome;
        else
            EXPECT_TRUE(m.startsWith(QStringLiteral("O arquivo "))) << c.Nome << ": " << m.toStdString();
        EXPECT_EQ(Lotes(), 0) << c.Nome;
        // Null and 0 both count as not linked. Nothing is reset between cases, so leftovers of one
        // would also show in those after it.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where coalesce(ID_DadosNFE, 0) <> 0")).toInt(), 0) << c.Nome;
        EXPECT_TRUE(QDir(pasta_.path()).entryList(QDir::Files).isEmpty()) << c.Nome;
    }
}

// Two workstations generate one invoice at once: the second reads the document, the first
// generates it completely, then the second writes. The second is told and leaves nothing of its
// own; the first's row, link and file stand. Once for a first generation (no row yet) and once
// for a row the first station sends meanwhile.
TEST_F(GeracaoDaDPS, DuasEstacoesGerandoAMesmaNotaUmaSoVence)
{
    struct Caso {
        const char *nome;
        bool jaGerada;     // the document has its row before both start
        const char *depois; // what the first station does after its generation, if anything
        const char *mensagem;
    };
    const Caso casos[] = {
        {"primeira geração", false, nullptr, "Outra estação gerou este DPS ao mesmo tempo. Pesquise novamente."},
        {"enviada pela outra", true, "update LoteEnvioNFE set StatusInterno = '4'", kGeracaoDaDPSNaoPermitida},
    };
    db::Connection &primeira = OutraEstacao();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both cases start with no link and no row; the link is cleared before the row it points
        // to is deleted.
        ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set ID_DadosNFE = null"));
        ModuloDados->Empresa.execute(QStringLiteral("delete from LoteEnvioNFE"));
        if (c.jaGerada) {
            GerarDPS(ModuloDados->Empresa, {123, pasta_.path()});
            // "9" is a status that may be generated again, so the second station passes its first
            // check and meets the conflict only when it comes to write.
            ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '9'"));
        }
        ResultadoDaGeracaoDPS daPrimeira;
        PedidoDeGeracaoDPS segunda{123, pasta_.path()};
        // The hook runs the first station's whole generation inside the second's call, which gives
        // the same interleaving on every run without threads. Both share one thread, so GerarDPS
        // must not hold a lock here that the first station needs, or the nested call would wait
        // for its own caller.
        segunda.AntesDeGravar = [&] {
            daPrimeira = GerarDPS(primeira, {123, pasta_.path()});
            if (c.depois)
                primeira.execute(QString::fromUtf8(c.depois));
        };
        QString mensagem;
        try {
            GerarDPS(ModuloDados->Empresa, segunda);
            ADD_FAILURE() << "both stations generated";
        } catch (const EErro &e) {
            mensagem = e.Mensagem();
        }
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        // An id above zero proves that the hook ran; without it the refusal could have come before
        // the race was set up.
        ASSERT_GT(daPrimeira.IdDadosNfe, 0);
        EXPECT_EQ(Lotes(), 1);
        EXPECT_EQ(Valor(QStringLiteral("select ID_DadosNFE from DOCREC where NUMINT = 123")).toLongLong(), daPrimeira.IdDadosNfe);
        // The first station's last word stands: "4" where it marked the row as sent, "1" where it
        // only generated.
        EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QLatin1String(c.depois ? "4" : "1"));
        // Both stations use the same folder and document, and so the same file name. The content
        // must still be what the first one wrote.
        QFile f(daPrimeira.Arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), daPrimeira.Xml);
    }
}
