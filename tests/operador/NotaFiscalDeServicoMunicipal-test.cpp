// The municipal NFS-e desk from "Serviços", "Movimento" > "Nota Fiscal Eletrônica - Contagem":
// the branch of Contagem typed and "Pesquisar" pressed, the service invoice clicked, "Gerar",
// "Enviar RPS" and "Buscar Resultado" pressed against a stub of the city's service on
// 127.0.0.1; the list shows each status and the NFS-e's number.
#include "operador/Operador.h"

#include "NFSENacional/municipal/ServicoNFSeMunicipal.h"
#include "Repositorio/core/Segredos.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "platform/db/Param.h"
#include "platform/net/servidor/HttpTestServer.h"

#include <QAbstractItemView>
#include <QDate>
#include <QFile>

using namespace operador;

namespace {

// Seeds the rows an operator would find in place, sets up a stub server with one canned reply per
// operation, then works the desk through its buttons. The database rows come first, the server and
// its address next, and the window last, so that what the window searches and calls is already
// there. Document 9601 ties the data together: customer, product, header and item carry the same
// number. The checks read the grid for each status, the database for the verification code and the
// stub for the number of calls.
class NotaFiscalDeServicoMunicipal : public SuiteConectada {};

TEST_F(NotaFiscalDeServicoMunicipal, GeradaEnviadaEEmitidaPeloBalcao)
{
    const auto &certificado = testsupport::CertificadoDoTitular();
    const QString arquivo = tmp.caminho(QStringLiteral("filial06.pfx"));
    QFile p12(arquivo);
    ASSERT_TRUE(p12.open(QIODevice::WriteOnly));
    p12.write(certificado.Pkcs12);
    // Closing flushes the buffered bytes to disk; the program gets only the path and reads the
    // file by itself later.
    p12.close();
    // Only the date letters are replaced and the zeros stand as typed, so 5 January 2027 gives
    // "2027-01-05 00:00:00", today at midnight.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    Executar(QString::fromUtf8("insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF) values (3118601, 'Contagem', 'MG')"));
    Executar(QString::fromUtf8("insert into FILIAL (FILIAL, DESCFIL, ESTADO, CIDADE, RaizCNPJ, ESTAB, [InscriçãoMunicipal], AmbienteNFSe) "
                               "values ('06', 'Serviços Seis', 'MG', 'Contagem', '11222333', '000181', '1234567', '2')"));
    // The values go in as bound parameters, so a path or a ciphered password needs no quoting
    // inside the statement.
    db::Params p;
    p.add(db::Param(QStringLiteral("Arquivo"))).setValue(arquivo);
    // The column takes the password ciphered by CifrarSegredo, not the clear text the certificate
    // was made with.
    p.add(db::Param(QStringLiteral("Senha"))).setValue(CifrarSegredo(certificado.Senha));
    p.add(db::Param(QStringLiteral("Pasta"))).setValue(tmp.caminho(QString()));
    // Must come after the insert of branch '06': an update that matches no row changes nothing and
    // the branch would be left without its certificate.
    Executar(QString::fromUtf8("update FILIAL set CertificadoDigital = :Arquivo, SenhaCertificado = :Senha, [DiretórioGravaçãoRPS] = :Pasta "
                               "where FILIAL = '06'"),
             p);
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('066', 'Escritório Seis', '06')"));
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, CIDADE, ESTADO) values (9601, 'Silva & Filhos', '44555666000199', "
                            "'Contagem', 'MG')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, [ItemListaServiço]) values (9601, 'Manutenção de sistemas', '0107')"));
    // "%2" stands twice, so issue and due date both become today, and "%1" becomes the document
    // type.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, FILIAL, DATAEMI, DATAVENC, SERDOC, SITPGTO, VALOR, VALORLCTO) values "
                            "(9601, '%1', 9601, '066', '06', '%2', '%2', '1', 'P', 1000, 1000)")
                 .arg(QString::fromUtf8("Nota de Serviço"), hoje));
    // One unit at 1000 adds up to the 1000 of the header inserted above.
    Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ValorBrutoSV, ISS) values (9601, 9601, 1, 1000, 1000, 20)"));

    httptest::Options o;
    o.askClientCertificate = true;
    httptest::Server prefeitura(o);
    nfe::DefinirAutoridadesDosServicosWeb(prefeitura.caFile());
    // The first argument matches the AmbienteNFSe '2' of the branch. The path "/nfse" is the
    // prefix under which the replies below are registered, as in "/nfse/RecepcionarLoteRps".
    nfsenacional::municipal::DefinirEnderecoDoServicoMunicipal(2, prefeitura.baseUrl() + QStringLiteral("/nfse"));
    for (const auto &[operacao, corpo] : {std::pair<QByteArray, QByteArray>{"RecepcionarLoteRps", "<Protocolo>PRT-96</Protocolo>"},
                                          {"ConsultarSituacaoLoteRps", "<Situacao>4</Situacao>"},
                                          {"ConsultarLoteRps", "<Numero>202600000000096</Numero><CodigoVerificacao>CV96</CodigoVerificacao>"}}) {
        httptest::Reply r;
        r.status = 200;
        r.body = corpo;
        prefeitura.setReply("/nfse/" + operacao, r);
    }

    EscolherSistema(QString::fromUtf8("Serviços"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Nota Fiscal Eletrônica - Contagem")},
                            QString::fromUtf8("Geração de Nota Fiscal Eletrônica de Serviços - Contagem-MG"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("06"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir();
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    // Exactly one row is required because the steps below address row 0 without searching for the
    // document.
    ASSERT_EQ(grade->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarNaCelula(grade, 0, QStringLiteral("Interno"));
    EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Situação")), QString::fromUtf8("XML não Gerado"));
    // The order of the pairs is the order of the process: each button starts from the status the
    // one before it left, so they cannot be swapped. The caption is added to the failure message
    // to tell which step went wrong.
    for (const auto &[botao, situacao] : {std::pair{"Gerar", "XML validado"}, std::pair{"Enviar RPS", "RPS em processamento"},
                                          std::pair{"Buscar Resultado", "NFSe gerada"}}) {
        Clicar(janela, QString::fromUtf8(botao));
        respostas.Concluir();
        EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Situação")), QString::fromUtf8(situacao)) << botao;
    }
    // The stub answered 202600000000096; the list is expected to show it without the leading 2026
    // and the zeros, as 96.
    EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Nº Documento")), QStringLiteral("96"));
    // Trimmed so that blanks padding the column do not matter. The select has no filter, as this
    // test sends a single batch.
    EXPECT_EQ(Valor(QString::fromUtf8("select [CódigoDeVerificação] from LoteEnvioNFE")).toString().trimmed(), QStringLiteral("CV96"));
    // Counts all calls of the three buttons together, so a batch sent twice or an extra query
    // would show here.
    EXPECT_EQ(prefeitura.requests().size(), 3);
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir();
    nfe::LimparEnderecosDosServicosWeb();
}

} // namespace
