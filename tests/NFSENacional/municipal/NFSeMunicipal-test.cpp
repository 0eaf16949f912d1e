// The municipal desk's tables (statuses, controls per status, moves) and the forced status of a
// denied NFS-e: its dialog's rules, and the step on a real company with the operator's right, one
// transaction and the record of who did it.
#include "NFSENacional/municipal/AutorizacaoForcadaNFSe.h"
#include "NFSENacional/municipal/EstadosDaNFSeMunicipal.h"
#include "Repositorio/core/Excecoes.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "tests/NFSENacional/xml/NotaDeServicoNoBanco.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace nfsenacional::municipal;

namespace {

// Checks the desk's rules at three depths: the tables as pure functions, the forced status written
// to a real company, and the dialog that asks for it. The table test needs no database. The
// StatusForcado tests start from a denied row linked to invoice 123 and compare one string that
// joins status, code, number and count of log rows. Rights come from an operator registered as the
// main window, and the dialog's questions are answered from a queue prepared for each case.
TEST(EstadosDaNFSeMunicipal, SituacoesControlesETransicoes)
{
    const struct {
        // An empty status behaves as "0". Statuses 7 and 8 have no text but still allow Buscar and
        // Visualizar. In "100000011" for status 9, the last digit is the forced authorization, off
        // in the other rows, and Gerar is on again so that the batch can be redone.
        const char *Status, *Situacao, *Ligados;
    } casos[] = {
        // Gerar, Enviar RPS, Buscar, Consultar, Cancelar, Imprimir, Conferir, Visualizar, Forçada
        {"", "XML não Gerado", "100000100"},     {"0", "XML não Gerado", "100000100"},  {"1", "XML gerado", "100000110"},
        {"2", "XML assinado", "100000110"},      {"3", "XML validado", "110000110"},    {"4", "RPS em processamento", "001000010"},
        {"5", "NFSe gerada", "001111010"},       {"6", "NFSe cancelada", "000100010"},  {"7", "", "001000010"},
        {"8", "", "001000010"},                  {"9", "Denegado", "100000011"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(SituacaoMunicipalDoStatus(QString::fromLatin1(c.Status)), QString::fromUtf8(c.Situacao)) << c.Status;
        QString s;
        for (bool b : ControlesMunicipaisDoStatus(QString::fromLatin1(c.Status)))
            s += b ? u'1' : u'0';
        EXPECT_EQ(s, QString::fromLatin1(c.Ligados)) << c.Status;
    }
    // "Conferir Impressão" of an empty list stays off
    EXPECT_FALSE(ControlesMunicipaisDoStatus(QString(), false)[size_t(ControleMunicipal::ConferirImpressao)]);
    // Pins the size of the table, so a move added or removed must be reflected here as well as in
    // the cases below.
    EXPECT_EQ(TransicoesMunicipais().size(), 9u);
    const struct {
        // An empty Para means that the event has no move from that status: a batch is not
        // generated again while status 4 awaits its result, and forcing is refused once the
        // invoice is at 5.
        const char *De;
        EventoMunicipal Evento;
        const char *Para;
    } moves[] = {
        {"0", EventoMunicipal::GerarCriaLinha, "1"},   {"1", EventoMunicipal::LoteGerado, "3"},       {"9", EventoMunicipal::LoteGerado, "3"},
        {"4", EventoMunicipal::LoteGerado, ""},        {"3", EventoMunicipal::EnvioAceito, "4"},      {"4", EventoMunicipal::ResultadoNaoRecebido, "3"},
        {"4", EventoMunicipal::ResultadoComErros, "9"}, {"4", EventoMunicipal::ResultadoEmitida, "5"}, {"5", EventoMunicipal::CancelamentoAceito, "6"},
        {"6", EventoMunicipal::ConsultaCancelada, ""}, {"9", EventoMunicipal::AutorizacaoForcada, "5"}, {"5", EventoMunicipal::AutorizacaoForcada, ""},
    };
    for (const auto &m : moves)
        EXPECT_EQ(ProximoStatusMunicipal(QString::fromLatin1(m.De), m.Evento), QString::fromLatin1(m.Para)) << m.De << " " << int(m.Evento);
}

// The document keeps its own number 11 beside the denied row, which lets the tests tell a number
// left alone from one that was replaced.
class StatusForcado : public testnfse::NotaDeServicoNoBanco {
protected:
    void SetUp() override
    {
        NotaDeServicoNoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->Empresa.execute(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave) values (7001, '9', 'nfse_123')"));
        ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set ID_DADOSNFE = 7001, NUMDOC = 11 where NUMINT = 123"));
    }
    // Gives the first field of the first row, trimmed, and a null string when the query returns no
    // row. The lock is read-only because the helper must not disturb what it observes.
    static QString Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QString() : d.field(0).asString().trimmed();
    }
    // Joins status, code, document number and the count of log rows: "9||11|0" is denied, no code,
    // number 11, nothing logged. One comparison thus covers three tables and shows a partial write
    // at once.
    QString Linha() const
    {
        return Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")) + u'|' + Valor(QString::fromUtf8("select [CódigoDeVerificação] from LoteEnvioNFE")) +
               u'|' + Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 123")) + u'|' +
               Valor(QStringLiteral("select count(*) from RegMov where Tabela = 'LoteEnvioNFE'"));
    }
};

// Grants just the items a test puts in the list, so the same object serves first as an operator
// without the right and then as one with it.
class Operador : public TJanelaPrincipal {
public:
    QStringList liberados;
    bool ItemLiberado(const QString &nome) const override { return liberados.contains(nome); }
    QString ObterSistemaSelecionado() const override { return {}; }
    void SelecionarSistemaPorCodigo(const QString &) override {}
    bool ManutencaoIntegrada() const override { return true; }
};

TEST_F(StatusForcado, ODireitoOCodigoEUmaLinhaDoRegistro)
{
    Operador operador;
    DefinirJanelaPrincipal(&operador);
    // The fields are the invoice's NUMINT, the verification code, the number and the operator's
    // name; a number of 0 means none was given.
    const PedidoDoStatusForcado pedido{123, QStringLiteral("AB12CD34E"), 0, QStringLiteral("maria")};
    // without the desk's right, and without a code, nothing is written
    EXPECT_THROW(ForcarStatusDaNFSe(ModuloDados->Empresa, pedido), EErro);
    operador.liberados << QString::fromLatin1(kItemDoBalcaoMunicipal);
    // The right is granted by now, so this refusal comes from the code: a single space counts as
    // empty.
    EXPECT_THROW(ForcarStatusDaNFSe(ModuloDados->Empresa, {123, QStringLiteral(" "), 0, QStringLiteral("maria")}), EErro);
    EXPECT_EQ(Linha(), QStringLiteral("9||11|0"));
    // a number left empty keeps the document's
    ForcarStatusDaNFSe(ModuloDados->Empresa, pedido);
    EXPECT_EQ(Linha(), QStringLiteral("5|AB12CD34E|11|1"));
    const QString registro = Valor(QStringLiteral("select Operador + '|' + Complemento from RegMov where Tabela = 'LoteEnvioNFE'"));
    // The log keeps the request as it was made, hence Numero=0 although the document still has 11,
    // and it holds both the old and the new status.
    EXPECT_EQ(registro, QStringLiteral("maria|Numint=123;ID_DadosNFE=7001;StatusAnterior=9;StatusNovo=5;Codigo=AB12CD34E;Numero=0"));
    // once issued it is no longer denied
    EXPECT_THROW(ForcarStatusDaNFSe(ModuloDados->Empresa, pedido), EErro);
    // Puts the row back to denied, since the previous call moved it to 5 and forcing starts from
    // 9.
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '9'"));
    ForcarStatusDaNFSe(ModuloDados->Empresa, {123, QStringLiteral("ZZ"), 4711, QStringLiteral("maria")});
    // The number given this time replaces 11, the new code replaces the old one, and the second
    // success adds a second log row.
    EXPECT_EQ(Linha(), QStringLiteral("5|ZZ|4711|2"));
    DefinirJanelaPrincipal(nullptr);
}

TEST_F(StatusForcado, UmCodigoLongoFicaNosNoveCaracteresDaColuna)
{
    // the column holds 9: a longer code must not fail the write on a strict engine
    ForcarStatusDaNFSe(ModuloDados->Empresa, {123, QStringLiteral(" ABCDEFGHIJKLMNOP "), 0, QStringLiteral("maria")});
    // The spaces are removed before the cut: " ABCDEFGHIJKLMNOP " gives "ABCDEFGHI". Cutting first
    // would spend one of the nine places on the leading space and lose the I.
    EXPECT_EQ(Linha(), QStringLiteral("5|ABCDEFGHI|11|1"));
    EXPECT_TRUE(Valor(QStringLiteral("select Complemento from RegMov where Tabela = 'LoteEnvioNFE'")).contains(QStringLiteral("Codigo=ABCDEFGHI;")));
    TAutorizacaoForcadaNFSe d(nullptr);
    // The dialog stops typing at the same nine characters, so what the operator sees is what gets
    // stored.
    EXPECT_EQ(d.edtCodigo->maxLength(), 9);
}

TEST_F(StatusForcado, ODialogoSoFechaComCodigoOuComCancelar)
{
    // Respostas are the replies queued for the message boxes, and Mensagens is how many boxes must
    // appear. A missing code gives one message and no way on; a missing number asks a question,
    // where Yes accepts and No returns to the dialog.
    struct Caso {
        const char *Nome;
        bool Cancelar;
        const char *Codigo, *Numero;
        std::vector<ui::ModalResult> Respostas;
        bool Aceito;
        int Mensagens;
    } casos[] = {
        {"sem código", false, "", "12", {}, false, 1},
        {"código e número", false, "AB12", "12", {}, true, 0},
        {"sem número, mais tarde", false, "AB12", "", {ui::ModalResult::Yes}, true, 1},
        {"sem número, agora", false, "AB12", "", {ui::ModalResult::No}, false, 1},
        {"cancelar", true, "", "", {}, true, 0},
    };
    for (const Caso &c : casos) {
        // The presenter is shared by the cases, so messages and unused answers of the previous one
        // are dropped before the next is counted.
        presenter.shown.clear();
        presenter.answers.clear();
        for (auto r : c.Respostas)
            presenter.answers << r;
        TAutorizacaoForcadaNFSe d(nullptr);
        d.edtCodigo->setText(QString::fromUtf8(c.Codigo));
        d.edtNumdoc->setText(QString::fromUtf8(c.Numero));
        if (c.Cancelar)
            d.rbCancelar->setChecked(true);
        // Choosing "Cancelar" turns the code field off, which is why that case is accepted with
        // both fields empty.
        EXPECT_EQ(d.edtCodigo->isEnabled(), !c.Cancelar) << c.Nome;
        d.btnOk->click();
        // A dialog that OK did not close keeps the default result, Rejected, so false here means
        // it stayed open.
        EXPECT_EQ(d.result() == QDialog::Accepted, c.Aceito) << c.Nome;
        EXPECT_EQ(int(presenter.shown.size()), c.Mensagens) << c.Nome;
        EXPECT_EQ(d.NovoStatus(), c.Cancelar ? 1 : 0) << c.Nome;
    }
}

} // namespace
