// "Consultar NFe" from "Movimento" > "Nota Fiscal Eletrônica V4.0" > "Geração...": the branch
// typed, the authorised note whose protocol was lost clicked, "Consultar NFe" pressed; the
// component opens the branch's certificate file with its enciphered password and asks the stub
// authority on 127.0.0.1, and the note gets its protocol back.
#include "operador/Operador.h"

#include "Repositorio/core/Segredos.h"
#include "nfe/servico/ServicoNFe.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/support/AutoridadeFalsa.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "platform/db/Param.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDir>
#include <QFile>

using namespace operador;

namespace {

class ConsultaDaNotaEletronica : public SuiteConectada {};

TEST_F(ConsultaDaNotaEletronica, ANotaAutorizadaSemProtocoloORecebeDaSefaz)
{
    const QString chave = QStringLiteral("35250312345678000191550010000001201000010017");
    const auto &certificado = testsupport::CertificadoDoTitular();
    const QString arquivo = tmp.caminho(QStringLiteral("filial07.pfx"));
    QFile p12(arquivo);
    ASSERT_TRUE(p12.open(QIODevice::WriteOnly));
    p12.write(certificado.Pkcs12);
    p12.close();
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO, ESTAB, NumeroNFE, AmbienteNFe20) values ('07', 'Filial Sete', 'SP', '77', 120, '2')"));
    db::Params p;
    p.add(db::Param(QStringLiteral("Arquivo"))).setValue(arquivo);
    p.add(db::Param(QStringLiteral("Senha"))).setValue(CifrarSegredo(certificado.Senha));
    Executar(QStringLiteral("update FILIAL set CertificadoDigital = :Arquivo, SenhaCertificado = :Senha where FILIAL = '07'"), p);
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('077', 'Depósito Sete', '07')"));
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (9001, 'Silva & Filhos', '12345678000195')"));
    Executar(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'Nota fiscal eletrônica', '55')"));
    Executar(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, [Contigência], Chave) values (9101, '5', 'N', '%1')").arg(chave));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, CODFIS, ID_DADOSNFE20) values "
                            "(9101, 'Venda', 9001, '077', '%1', 'NFE', '1', 120, '5102', 9101)")
                 .arg(hoje));
    testsupport::AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SP3"));
    sefaz.Responder(QStringLiteral("SP3"), nfe::ServicoWeb::ConsultaProtocolo,
                    testsupport::AutoridadeFalsa::RetConsSitNFe(100, chave, QStringLiteral("135260000000777")));

    EscolherSistema(QStringLiteral("Estoque"));
    const QString titulo = QString::fromUtf8("Geração de Nota Fiscal Eletrônica V4.00 - DLL Versão ") + nfe::VersaoDoServicoNFe();
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Nota Fiscal Eletrônica V4.0"), QString::fromUtf8("Geração...")},
                            titulo);
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("07"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir();
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarNaCelula(grade, 0, QStringLiteral("Interno"));
    Clicar(janela, QStringLiteral("Consultar NFe"));
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select Protocolo from LoteEnvioNFE where ID_DadosNFE = 9101")).toString(), QStringLiteral("135260000000777"));
    EXPECT_EQ(Valor(QStringLiteral("select StatusSEFAZ from LoteEnvioNFE where ID_DadosNFE = 9101")).toString(), QStringLiteral("100"));
    ASSERT_EQ(sefaz.Pedidos().size(), 1);
    EXPECT_EQ(sefaz.Problemas(), QStringList());
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir();
}

} // namespace
