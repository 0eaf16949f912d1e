// The national NFS-e desk from "Serviços", "Movimento" > "Nota Fiscal Eletrônica": the branch
// typed and "Pesquisar" pressed, the service invoice clicked, " Gerar DPS" and "Enviar DPS"
// pressed against the stub of the national system on 127.0.0.1, then "Cancelar NFSe" with the
// motive and justification typed in its dialog; the list shows each status and the number.
#include "operador/Operador.h"

#include "NFSENacional/servico/ServicoNFSeNacional.h"
#include "Repositorio/core/Segredos.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "platform/db/Param.h"
#include "tests/NFSENacional/servico/SefinNacional.h"

#include <QAbstractItemView>
#include <QDate>
#include <QFile>

using namespace operador;

namespace {

// Takes one service invoice through generation, sending and cancellation, with a stub answering
// for the national system. The test seeds what the DPS draws on (branch, municipality, customer,
// service and values) and scripts both replies before opening the desk. Each command changes the
// row's status, and the status decides which command comes next, so the steps cannot be reordered.
// The database and the count of requests confirm what the grid shows.
class NotaFiscalDeServicoEletronica : public SuiteConectada {};

// Builds the reply to a successful emission. The number travels inside the gzipped, Base64-coded
// XML and not as a field of its own, so the program has to unpack the document to learn it.
QJsonObject NFSeEmitida(qint64 numero)
{
    return QJsonObject{{"chaveAcesso", testnfse::kChaveNFSe},
                       {"dataHoraProcessamento", "2026-03-10T09:16:00-03:00"},
                       {"nfseXmlGZipB64", testnfse::NFSeGzipB64(testnfse::kChaveNFSe, numero)}};
}

TEST_F(NotaFiscalDeServicoEletronica, EmitidaPeloBalcaoECancelada)
{
    const auto &certificado = testsupport::CertificadoDoTitular();
    const QString arquivo = tmp.caminho(QStringLiteral("filial07.pfx"));
    QFile p12(arquivo);
    ASSERT_TRUE(p12.open(QIODevice::WriteOnly));
    p12.write(certificado.Pkcs12);
    // The file must be closed, and so fully written, before the desk loads the certificate from
    // the path saved in FILIAL.
    p12.close();
    // The test types a branch but no period, so the invoice is dated today; a fixed date would
    // drift away from the day the test runs.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    // Branch and customer give their city by name and state; this row is where that pair meets an
    // IBGE code.
    Executar(QString::fromUtf8("insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF) values (3106200, 'Belo Horizonte', 'MG')"));
    // The CNPJ is split in two columns, 11222333 and 000181, 14 digits when joined.
    Executar(QString::fromUtf8("insert into FILIAL (FILIAL, DESCFIL, ESTADO, CIDADE, RaizCNPJ, ESTAB, [InscriçãoMunicipal], AmbienteNFSe, "
                               "OptanteSimplesNacional) values ('07', 'Serviços Sete', 'MG', 'Belo Horizonte', '11222333', '000181', '1234567', '2', 'N')"));
    db::Params p;
    p.add(db::Param(QStringLiteral("Arquivo"))).setValue(arquivo);
    p.add(db::Param(QStringLiteral("Senha"))).setValue(CifrarSegredo(certificado.Senha));
    // The output folder lies in the test's temporary directory, where the generated DPS is looked
    // for later.
    p.add(db::Param(QStringLiteral("Pasta"))).setValue(tmp.caminho(QString()));
    Executar(QString::fromUtf8("update FILIAL set CertificadoDigital = :Arquivo, SenhaCertificado = :Senha, [DiretórioGravaçãoRPS] = :Pasta "
                               "where FILIAL = '07'"),
             p);
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('077', 'Escritório Sete', '07')"));
    Executar(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, CEP) values "
                               "(9701, 'Silva & Filhos', '44555666000199', 'Rua dos Carijós', '100', 'Centro', 'Belo Horizonte', 'MG', '30120060')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, [ItemListaServiço]) values (9701, 'Manutenção de sistemas', '0107')"));
    // No NUMDOC is given, since the number is to come from the national system. The two-argument
    // arg() replaces the markers in one pass, and %2 serves both the issue and the due date.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, FILIAL, DATAEMI, DATAVENC, SERDOC, SITPGTO, VALOR) values "
                            "(9701, '%1', 9701, '077', '07', '%2', '%2', '1', 'P', 1000.50)")
                 .arg(QString::fromUtf8("Nota de Serviço"), hoje));
    // The figures agree with the invoice: 2 x 500.25 = 1000.50, and ISS of 20.01 is 2% of that.
    Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (9701, 9701, 2, 500.25, 20.01)"));
    testnfse::SefinNacional sefin;
    sefin.Responder("/nfse", 201, NFSeEmitida(42));
    // The event's path contains the access key, so this reply is found only if the program kept
    // the key returned by the emission.
    sefin.Responder("/nfse/" + testnfse::kChaveNFSe.toLatin1() + "/eventos", 201,
                    QJsonObject{{"dataHoraProcessamento", "2026-03-10T09:31:00-03:00"},
                                {"eventoXmlGZipB64", testnfse::NFSeGzipB64(testnfse::kChaveNFSe, 42, "101")}});

    EscolherSistema(QString::fromUtf8("Serviços"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Nota Fiscal Eletrônica")},
                            QString::fromUtf8("Geração de Nota Fiscal Eletrônica de Serviços - Ambiente Nacional"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("07"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir();
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarNaCelula(grade, 0, QStringLiteral("Interno"));
    EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Situação")), QString::fromUtf8("DPS não gerado"));
    // Nothing can be sent until a DPS has been generated for the row.
    EXPECT_EQ(Botao(janela, QStringLiteral("Enviar DPS")), nullptr);

    Clicar(janela, QStringLiteral("Gerar DPS"));
    respostas.Concluir();
    EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Situação")), QStringLiteral("DPS gerado"));
    // The file name starts with the invoice's NUMINT, 9701.
    EXPECT_TRUE(QFile::exists(tmp.caminho(QStringLiteral("9701-env-dpsNaoAssinado.xml"))));
    Clicar(janela, QStringLiteral("Enviar DPS"));
    respostas.Concluir();
    EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Situação")), QStringLiteral("NFSe gerada"));
    EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Nº Documento")), QStringLiteral("42"));
    // The 42 set in the stub's reply must reach DOCREC, not just the grid.
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 9701")).toInt(), 42);

    // the document cancelled in the system; a short justification is refused and the dialog
    // stays open for the real one
    Executar(QStringLiteral("update DOCREC set SITPGTO = 'C' where NUMINT = 9701"));
    // Registered before "Cancelar NFSe" is clicked, since the dialog opens while that command
    // runs. The handler presses "OK" twice on the same dialog: "curta" has 5 characters and is
    // refused, while the second text has 30 and passes the minimum of 15.
    respostas.Quando(
        [](QWidget *dialogo) {
            EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Dados para o cancelamento"));
            Preencher(dialogo, QStringLiteral("Motivo"), QString::fromUtf8("1 - Erro na emissão"));
            const QString rotulo = QString::fromUtf8("Justificativa para explicitar o motivo indicado (mínimo de 15 caracteres)");
            Preencher(dialogo, rotulo, QStringLiteral("curta"));
            Clicar(dialogo, QStringLiteral("OK"));
            Preencher(dialogo, rotulo, QString::fromUtf8("Serviço lançado em duplicidade"));
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QString::fromUtf8("o diálogo do cancelamento"));
    // Expected from the first "OK" inside the handler above, so it too has to be in place before
    // the click.
    respostas.Mensagem(QString::fromUtf8("Justificativa deve ter no mínimo 15 (quinze) caracteres"));
    Clicar(janela, QStringLiteral("Cancelar NFSe"));
    respostas.Concluir();
    EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Situação")), QStringLiteral("NFSe cancelada"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // Generation, sending and cancellation all work on one note row; none of them adds another.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(), 1);
    // One request for the emission and one for the cancellation event: generating the DPS and the
    // refused justification send nothing.
    ASSERT_EQ(sefin.Pedidos().size(), 2);
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir();
}

} // namespace
