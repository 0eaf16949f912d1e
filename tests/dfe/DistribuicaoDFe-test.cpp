// "Buscar novos documentos" on a real company against the stub: the hour rule as a table and two
// workstations at once, a recorded answer of 50 lines kept in `DFe` (rows by NSU, lines already
// stored, full documents, events, the company's own notes, statuses), the branch's last NSU, and
// a failing line leaving none of the answer. Both engines.
#include "AutoridadeDFe.h"
#include "dfe/distribuicao/DistribuicaoDFe.h"
#include "dfe/distribuicao/ManifestacaoDFe.h"
#include "dfe/importacao/ImportacaoNFe.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDir>
#include <QTemporaryDir>
#include "support/ModuloConectado.h"

namespace {

using namespace testdfe;

const QDateTime kAgora(QDate(2026, 3, 5), QTime(11, 0));

class DistribuicaoDFe : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO, RaizCNPJ, ESTAB, AmbienteNFe20) values ('01', 'Matriz', 'MG', '12345678', '000191', '2')",
             })
            Executar(QString::fromUtf8(sql));
        servico = std::make_unique<dfe::ServicoDFe>(Certificado());
    }
    void TearDown() override
    {
        outra.reset();
        const bool noServidor = !bancoPostgres.isEmpty();
        ModuloConectado::TearDown();
        if (noServidor && !login.isEmpty()) {
            db::Connection c(QStringLiteral("limpeza"));
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(login));
        }
    }

    static std::shared_ptr<const nfe::CertificadoDigital> Certificado()
    {
        const auto &c = testsupport::CertificadoDoTitular();
        return nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha);
    }

    db::Connection &OutraEstacao()
    {
        login = QStringLiteral("estacao_dfe_%1").arg(QCoreApplication::applicationPid());
        const QString senha = ModuloDados->CriarLogin(login, QStringLiteral("0utr@Estacao"));
        ModuloDados->ConcederAcessoBanco(login);
        QString conexao = ModuloDados->Empresa.connectionString();
        DefinirValorConexao(conexao, QStringLiteral("User ID"), login);
        DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
        outra = std::make_unique<db::Connection>(QStringLiteral("OutraEstacaoDFe"));
        outra->setConnectionString(conexao);
        outra->open();
        return *outra;
    }

    static void Executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
    // The branch's rows as "NSU Chave-suffix CienciaConfirmada Ciencia Status", by NSU.
    static std::vector<std::string> Linhas()
    {
        db::Dataset d(QStringLiteral("linhas"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select NSU, Chave, CienciaConfirmada, Ciencia, Status from DFe where Filial = '01' order by NSU"));
        d.open();
        std::vector<std::string> r;
        for (; !d.eof(); d.next())
            r.push_back(QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(d.field(0).value().toString(), d.field(1).value().toString().mid(25, 9), d.field(2).value().toString(),
                                 d.field(3).value().toString(), d.field(4).value().toString())
                            .toStdString());
        return r;
    }
    static dfe::PedidoDaBusca Pedido(const QDateTime &agora = kAgora) { return {QStringLiteral("01"), agora, {}, {}}; }

    std::unique_ptr<dfe::ServicoDFe> servico;
    QString login;
    std::unique_ptr<db::Connection> outra;
};

TEST_F(DistribuicaoDFe, UmaConsultaPorHora)
{
    AutoridadeDFe autoridade;
    ASSERT_TRUE(dfe::BuscarNovosDocumentos(ModuloDados->Empresa, *servico, Pedido()).Consultou);
    struct Caso {
        int minutos; // after the last query that ran
        bool consulta;
    };
    // each case against the last query that ran: 59 refused, 60 runs, less than an hour before it refused
    const Caso casos[] = {{59, false}, {-59, false}, {60, true}, {59, false}, {61, true}, {1, false}};
    QDateTime ultima = kAgora;
    std::size_t chamadas = 1;
    for (const Caso &c : casos) {
        const QDateTime agora = ultima.addSecs(c.minutos * 60);
        const auto r = dfe::BuscarNovosDocumentos(ModuloDados->Empresa, *servico, Pedido(agora));
        EXPECT_EQ(r.Consultou, c.consulta) << c.minutos;
        EXPECT_EQ(r.Recusa.isEmpty(), c.consulta) << c.minutos;
        if (!c.consulta)
            EXPECT_EQ(r.Recusa.toStdString(), dfe::kMensagemUmaVezPorHora);
        if (c.consulta) {
            ultima = agora;
            ++chamadas;
        }
        EXPECT_EQ(autoridade.Chamados().size(), chamadas) << c.minutos;
    }
    // one hour row per query that ran, none for the refusals
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from HoraBuscaDFe where Filial = '01'")).toInt(), 3);
    // a query whose call fails keeps its hour
    EXPECT_EQ(Valor(QStringLiteral("select ultNSURecebido from FILIAL")).toString(), QString());
}

TEST_F(DistribuicaoDFe, DuasEstacoesAoMesmoTempoUmaChamada)
{
    AutoridadeDFe autoridade;
    db::Connection &segunda = OutraEstacao();
    // both read no hour before either writes: only the conditional insert tells them apart
    EXPECT_TRUE(dfe::TomarHoraDaBusca(ModuloDados->Empresa, QStringLiteral("01"), kAgora));
    const auto r = dfe::BuscarNovosDocumentos(segunda, *servico, Pedido(kAgora.addSecs(1)));
    EXPECT_FALSE(r.Consultou);
    EXPECT_EQ(r.Recusa.toStdString(), dfe::kMensagemUmaVezPorHora);
    EXPECT_EQ(autoridade.Chamados(), std::vector<std::string>{});
    EXPECT_FALSE(dfe::TomarHoraDaBusca(ModuloDados->Empresa, QStringLiteral("01"), kAgora.addSecs(2)));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from HoraBuscaDFe")).toInt(), 1);
    // another branch has its own hour
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO, AmbienteNFe20) values ('02', 'Filial', 'MG', '2')"));
    EXPECT_TRUE(dfe::TomarHoraDaBusca(segunda, QStringLiteral("02"), kAgora));
}

TEST_F(DistribuicaoDFe, RespostaGravadaDeCinquentaLinhas)
{
    AutoridadeDFe autoridade;
    std::vector<std::string> esperado;
    const auto docs = RespostaGravada(autoridade, esperado);
    autoridade.Distribuicao(RetDistribuicao(138, QStringLiteral("150"), docs));
    const auto r = dfe::BuscarNovosDocumentos(ModuloDados->Empresa, *servico, Pedido());
    ASSERT_TRUE(r.Consultou) << r.Resposta.Mensagem.toStdString();
    EXPECT_EQ(r.Inseridas, 40);
    EXPECT_EQ(r.Ignoradas, 10);
    EXPECT_EQ(Linhas(), esperado);
    EXPECT_EQ(Valor(QStringLiteral("select ultNSURecebido from FILIAL")).toString(), QStringLiteral("150"));
    EXPECT_NEAR(Valor(QStringLiteral("select Valor from DFe where NSU = 101")).toDouble(), 100.5, 1e-9);
    EXPECT_EQ(Valor(QStringLiteral("select Nome from DFe where NSU = 101")).toString(), QStringLiteral("Fornecedor 0"));
    EXPECT_EQ(Valor(QString::fromUtf8("select [Emissão] from DFe where NSU = 101")).toDate(), QDate(2026, 3, 5));
    EXPECT_EQ(Valor(QStringLiteral("select Modelo from DFe where NSU = 101")).toString(), QStringLiteral("55"));
    // one status query per delivered note line, the events' lines none
    const auto chamados = autoridade.Chamados();
    EXPECT_EQ(std::count(chamados.begin(), chamados.end(), "consChNFe"), 45);

    // The same lines again an hour later: nothing inserted; the full documents set Ciencia, a
    // summary that became a full document under a new NSU sets it too, a note now cancelled
    // takes "C".
    std::vector<Documento> segunda;
    segunda.push_back(docs[0]);                     // a summary already stored: nothing
    segunda.push_back(docs[5]);                     // a full document already stored: Ciencia "S"
    segunda.push_back({160, "procNFe_v4.00.xsd", NFeAssinada(1001)}); // its key already stored under 102
    const QString chave2 = Chave(kFornecedor, 1002);
    autoridade.CodigoDaChave(chave2, 653);
    segunda.push_back(docs[2]);
    autoridade.Distribuicao(RetDistribuicao(138, QStringLiteral("160"), segunda));
    const auto r2 = dfe::BuscarNovosDocumentos(ModuloDados->Empresa, *servico, Pedido(kAgora.addSecs(3600)));
    ASSERT_TRUE(r2.Consultou);
    EXPECT_EQ(r2.Inseridas, 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DFe")).toInt(), 40);
    EXPECT_EQ(Valor(QStringLiteral("select Ciencia from DFe where NSU = 106")).toString(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select Ciencia from DFe where NSU = 102")).toString(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select Status from DFe where NSU = 103")).toString(), QStringLiteral("C"));
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(Ciencia, '') from DFe where NSU = 101")).toString(), QString());
    // the last line (103) is below the stored NSU; the answer's ultNSU sets it
    EXPECT_EQ(Valor(QStringLiteral("select ultNSURecebido from FILIAL")).toString(), QStringLiteral("160"));
}

// A summary or full document out of the schema its line names is not kept and is told by its
// NSU; the sound line beside it is kept and the NSU moves on.
TEST_F(DistribuicaoDFe, DocumentoForaDoEsquemaNaoEGuardado)
{
    AutoridadeDFe autoridade;
    const QString boa = Chave(kFornecedor, 2001), semValor = Chave(kFornecedor, 2002);
    QByteArray resumoSemValor = Resumo(semValor, kFornecedor, QStringLiteral("Fornecedor"), QStringLiteral("5.00"));
    resumoSemValor.replace("<vNF>5.00</vNF>", "");
    QByteArray notaSemProtocolo = NFeAssinada(2003);
    notaSemProtocolo.replace("<nProt>131260000004321</nProt>", "<nProt>13126</nProt>");
    autoridade.Distribuicao(RetDistribuicao(138, QStringLiteral("203"),
                                            {{201, "resNFe_v1.01.xsd", Resumo(boa, kFornecedor, QStringLiteral("Fornecedor"), QStringLiteral("1.00"))},
                                             {202, "resNFe_v1.01.xsd", resumoSemValor},
                                             {203, "procNFe_v4.00.xsd", notaSemProtocolo}}));
    const auto r = dfe::BuscarNovosDocumentos(ModuloDados->Empresa, *servico, Pedido());
    ASSERT_TRUE(r.Consultou) << r.Resposta.Mensagem.toStdString();
    EXPECT_EQ(r.Inseridas, 1);
    EXPECT_EQ(r.Ignoradas, 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DFe")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select Chave from DFe")).toString(), boa);
    ASSERT_EQ(r.Mensagens.size(), 3) << r.Mensagens.join(u'\n').toStdString();
    EXPECT_TRUE(r.Mensagens.at(1).startsWith(QString::fromUtf8("NSU 202: O documento não é válido em resNFe_v1.01.xsd: "))) << r.Mensagens.at(1).toStdString();
    EXPECT_TRUE(r.Mensagens.at(2).startsWith(QString::fromUtf8("NSU 203: O documento não é válido em procNFe_v4.00.xsd: "))) << r.Mensagens.at(2).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select ultNSURecebido from FILIAL")).toString(), QStringLiteral("203"));
    // the lines out of their schemas ask no status
    const auto chamados = autoridade.Chamados();
    EXPECT_EQ(std::count(chamados.begin(), chamados.end(), "consChNFe"), 1);
}

TEST_F(DistribuicaoDFe, LinhaQueFalhaNaoDeixaNadaDaResposta)
{
    AutoridadeDFe autoridade;
    std::vector<std::string> esperado;
    auto docs = RespostaGravada(autoridade, esperado);
    // a unique index of the test's own makes the last line's insert fail, after 40 went in
    if (NoPostgres())
        ModuloDados->Empresa.executeNative(QStringLiteral(
            "CREATE FUNCTION \"Empresa\".dfe_falha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.\"NSU\" = 200 THEN RAISE EXCEPTION 'falha'; "
            "END IF; RETURN NEW; END $$; CREATE TRIGGER dfe_falha BEFORE INSERT ON \"Empresa\".\"DFe\" FOR EACH ROW EXECUTE FUNCTION \"Empresa\".dfe_falha()"));
    else
        ModuloDados->Empresa.executeNative(QStringLiteral("CREATE TRIGGER dfe_falha BEFORE INSERT ON DFe WHEN NEW.NSU = 200 BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    docs.back() = Documento{200, "resNFe_v1.01.xsd", Resumo(Chave(kFornecedor, 5000), kFornecedor, QStringLiteral("Falha"), QStringLiteral("1.00"))};
    autoridade.Distribuicao(RetDistribuicao(138, QStringLiteral("200"), docs));
    EXPECT_ANY_THROW(dfe::BuscarNovosDocumentos(ModuloDados->Empresa, *servico, Pedido()));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DFe")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(ultNSURecebido, '') from FILIAL")).toString(), QString());
    // the hour of the query stays
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from HoraBuscaDFe")).toInt(), 1);
}

// The manifestation on the branch's row: 135 and 573 register it, a refusal leaves the row and
// says why, a cancelled or denied key sends no event and marks the row; "Checar Ciência" confirms
// only a full document.
TEST_F(DistribuicaoDFe, ManifestacaoEChecagem)
{
    AutoridadeDFe autoridade;
    const dfe::FilialDFe filial = dfe::LerFilialDFe(ModuloDados->Empresa, QStringLiteral("01"));
    auto linha = [](int nsu) {
        return Valor(QStringLiteral("select coalesce(Ciencia, '-') + coalesce(CienciaConfirmada, '-') + coalesce(Status, '-') from DFe where NSU = %1")
                         .arg(nsu))
            .toString()
            .toStdString();
    };
    for (int i = 0; i < 6; ++i)
        Executar(QStringLiteral("insert into DFe (Filial, NSU, Chave, Modelo, CienciaConfirmada, Status) values ('01', %1, '%2', '55', 'N', 'A')")
                     .arg(10 + i)
                     .arg(Chave(kFornecedor, 10 + i)));
    struct Caso {
        int nsu, tpEvento, cStatChave, cStatEvento;
        bool eventoEnviado, gravou;
        const char *linha, *mensagem;
    };
    const Caso casos[] = {
        {10, 1, 138, 135, true, true, "SNA", ""},
        {11, 1, 138, 573, true, true, "SNA", ""},
        {12, 1, 138, 650, true, false, "-NA", "650 - Evento"},
        {13, 2, 138, 135, true, true, "-DA", ""},
        {14, 1, 653, 135, false, true, "-NC", "Nota fiscal cancelada pelo emitente."},
        {15, 2, 654, 135, false, true, "-ND", "Nota fiscal denegada pelo fisco."},
    };
    for (const Caso &c : casos) {
        const QString chave = Chave(kFornecedor, c.nsu);
        autoridade.CodigoDaChave(chave, c.cStatChave);
        autoridade.CodigoDoEvento(c.cStatEvento);
        const std::size_t antes = autoridade.Chamados().size();
        const auto r = dfe::ManifestarDocumento(ModuloDados->Empresa, *servico, filial, c.nsu, chave, c.tpEvento, kAgora);
        EXPECT_EQ(r.Gravou, c.gravou) << c.nsu;
        EXPECT_EQ(linha(c.nsu), c.linha) << c.nsu;
        EXPECT_EQ(r.Mensagens.join(u'|').toStdString(), c.mensagem) << c.nsu;
        EXPECT_EQ(autoridade.Chamados().size() - antes, c.eventoEnviado ? 2u : 1u) << c.nsu;
    }
    EXPECT_EQ(autoridade.Problemas(QByteArray::fromBase64(Certificado()->CertificadoBase64())), std::vector<std::string>{});

    // "Checar Ciência": nothing found, only the summary, the full document, too old
    const QString chave = Chave(kFornecedor, 10);
    auto r = dfe::ChecarCiencia(ModuloDados->Empresa, *servico, filial, 10, chave);
    EXPECT_FALSE(r.Gravou);
    EXPECT_EQ(r.Mensagens.last().toStdString(), dfe::kXmlNaoEncontrado);
    autoridade.ConsultaPorNSU(RetDistribuicao(138, QStringLiteral("10"), {{10, "resNFe_v1.01.xsd", Resumo(chave, kFornecedor, QStringLiteral("Fornecedor F"), QStringLiteral("1.00"))}}));
    autoridade.ConsultaPorChave(chave, RetDistribuicao(138, QStringLiteral("10"), {{10, "resNFe_v1.01.xsd", Resumo(chave, kFornecedor, QStringLiteral("Fornecedor F"), QStringLiteral("1.00"))}}));
    r = dfe::ChecarCiencia(ModuloDados->Empresa, *servico, filial, 10, chave);
    EXPECT_FALSE(r.Gravou);
    EXPECT_EQ(r.Mensagens.join(QString()).toStdString(), std::string(dfe::kXmlNaoEncontrado) + dfe::kMaisDe60Dias);
    EXPECT_EQ(linha(10), "SNA");
    autoridade.ConsultaPorChave(chave, RetDistribuicao(138, QStringLiteral("10"), {{10, "procNFe_v4.00.xsd", "<nfeProc/>"}}));
    r = dfe::ChecarCiencia(ModuloDados->Empresa, *servico, filial, 10, chave);
    EXPECT_TRUE(r.Gravou);
    EXPECT_EQ(linha(10), "SSA");
    autoridade.ConsultaPorChave(chave, RetDistribuicao(596, QStringLiteral("10"), {}));
    r = dfe::ChecarCiencia(ModuloDados->Empresa, *servico, filial, 11, chave);
    EXPECT_FALSE(r.Gravou);
    EXPECT_EQ(r.Mensagens.join(QString()).toStdString(), dfe::kMaisDe3Meses);
    EXPECT_EQ(linha(11), "SNA");
}

// A key a payable already carries is refused, naming the document; the document itself is not.
TEST_F(DistribuicaoDFe, NFeJaImportadaRecusada)
{
    const QString chave = Chave(kFornecedor, 77);
    EXPECT_EQ(dfe::RecusaDaNFeJaImportada(ModuloDados->Empresa, chave), QString());
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, ChaveNFE) values (9001, '%1')").arg(chave));
    EXPECT_EQ(dfe::RecusaDaNFeJaImportada(ModuloDados->Empresa, chave).toStdString(),
              QStringLiteral("A NF-e %1 já foi importada no documento 9001").arg(chave).toStdString());
    EXPECT_EQ(dfe::RecusaDaNFeJaImportada(ModuloDados->Empresa, chave, 9001), QString());
    EXPECT_EQ(dfe::RecusaDaNFeJaImportada(ModuloDados->Empresa, Chave(kFornecedor, 78)), QString());
}

// "Buscar NFe": the full document kept with its purpose; a summary, nothing found or too old
// keep nothing.
TEST_F(DistribuicaoDFe, BuscaDaNFePelaChave)
{
    AutoridadeDFe autoridade;
    const dfe::FilialDFe filial = dfe::LerFilialDFe(ModuloDados->Empresa, QStringLiteral("01"));
    const QString chave = Chave(kFornecedor, 30);
    Executar(QStringLiteral("insert into DFe (Filial, NSU, Chave, Modelo, Ciencia, CienciaConfirmada) values ('01', 30, '%1', '55', 'S', 'S')").arg(chave));
    auto xml = [] { return Valor(QStringLiteral("select coalesce(XML, '') + '|' + coalesce(Finalidade, '') from DFe where NSU = 30")).toString(); };
    struct Caso {
        QByteArray retorno;
        const char *ultima;
    };
    const Caso casos[] = {
        {RetDistribuicao(137, QStringLiteral("0"), {}), dfe::kXmlNaoEncontrado},
        {RetDistribuicao(596, QStringLiteral("0"), {}), dfe::kMaisDe3Meses},
        {RetDistribuicao(138, QStringLiteral("0"), {{30, "resNFe_v1.01.xsd", Resumo(chave, kFornecedor, QStringLiteral("Fornecedor F"), QStringLiteral("1.00"))}}),
         dfe::kXmlNaoEncontrado},
    };
    for (const Caso &c : casos) {
        autoridade.ConsultaPorChave(chave, c.retorno);
        const auto r = dfe::BuscarNFe(ModuloDados->Empresa, *servico, filial, 30, chave);
        EXPECT_FALSE(r.Gravou);
        EXPECT_EQ(r.Mensagens.last().toStdString(), c.ultima);
        EXPECT_EQ(xml(), QStringLiteral("|"));
    }
    // a full document out of its schema is not kept
    const QByteArray torta = "<nfeProc><NFe><infNFe Id=\"NFe" + chave.toLatin1() + "\"><ide><finNFe>4</finNFe></ide></infNFe></NFe></nfeProc>";
    autoridade.ConsultaPorChave(chave, RetDistribuicao(138, QStringLiteral("0"), {{30, "procNFe_v4.00.xsd", torta}}));
    const auto recusada = dfe::BuscarNFe(ModuloDados->Empresa, *servico, filial, 30, chave);
    EXPECT_FALSE(recusada.Gravou);
    EXPECT_TRUE(recusada.Mensagens.last().startsWith(QString::fromUtf8("O documento não é válido em procNFe_v4.00.xsd: "))) << recusada.Mensagens.join(u'\n').toStdString();
    EXPECT_EQ(xml(), QStringLiteral("|"));

    const QByteArray nota = NFeAssinada(30, "12345678000191", [](QByteArray &x) { x.replace("<finNFe>1</finNFe>", "<finNFe>4</finNFe>"); });
    autoridade.ConsultaPorChave(chave, RetDistribuicao(138, QStringLiteral("0"), {{30, "procNFe_v4.00.xsd", nota}}));
    const auto r = dfe::BuscarNFe(ModuloDados->Empresa, *servico, filial, 30, chave);
    EXPECT_TRUE(r.Gravou);
    EXPECT_EQ(r.Mensagens.last(), QStringLiteral("XML buscado com sucesso."));
    EXPECT_EQ(xml(), QString::fromUtf8(nota) + QString::fromUtf8("|Devolução"));
}

// "Salvar XML NFe": the row's XML written whole under the key in the branch's folder; no
// folder, a folder that does not exist or a row without XML writes nothing.
TEST_F(DistribuicaoDFe, SalvarXmlNaPastaDaFilial)
{
    const dfe::FilialDFe filial = dfe::LerFilialDFe(ModuloDados->Empresa, QStringLiteral("01"));
    const QString chave = Chave(kFornecedor, 40);
    const QString nota = QString::fromUtf8("<nfeProc><xNome>Ação</xNome></nfeProc>");
    Executar(QStringLiteral("insert into DFe (Filial, NSU, Chave, Modelo, XML) values ('01', 40, '%1', '55', '%2')").arg(chave, nota));
    Executar(QStringLiteral("insert into DFe (Filial, NSU, Chave, Modelo) values ('01', 41, '%1', '55')").arg(Chave(kFornecedor, 41)));
    QTemporaryDir pasta;
    struct Caso {
        QString diretorio;
        qint64 nsu;
        bool grava;
    };
    const Caso casos[] = {
        {QString(), 40, false},
        {pasta.filePath(QStringLiteral("nao-existe")), 40, false},
        {pasta.path(), 41, false},
        {pasta.path(), 40, true},
    };
    for (const Caso &c : casos) {
        db::Params p;
        p.add(db::Param(QStringLiteral("D"))).setValue(c.diretorio.isEmpty() ? QVariant() : QVariant(c.diretorio));
        ModuloDados->Empresa.execute(QString::fromUtf8("update FILIAL set [DiretórioDFe] = :D where FILIAL = '01'"), p);
        const auto r = dfe::SalvarXmlNFe(ModuloDados->Empresa, filial, c.nsu);
        EXPECT_EQ(r.Gravou, c.grava) << r.Mensagens.join(u'|').toStdString();
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), c.grava ? 1 : 0);
    }
    QFile f(pasta.filePath(chave + QStringLiteral("-procNFe.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), nota.toUtf8()); // UTF-8, no byte-order mark
}

} // namespace
