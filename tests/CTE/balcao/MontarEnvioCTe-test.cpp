// The desk on a real company against the stub authority: the branch typed lists its document;
// "Gerar", "Enviar" and "Buscar Resultado" clicked take it from "Não Gerado" to "Autorizado", its
// files on disk and each status leaving on only the commands its row allows; a refused step
// tells the operator and changes nothing.
#include "CTE/RegistroCTE.h"
#include "CTE/balcao/MontarEnvioCTe.h"
#include "Sf/editor/NotaAutorizada.h"
#include "CTE/servico/AutoridadeCTe.h"
#include "CTE/xml/TransportadoraNoBanco.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/Segredos.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "nfe/DialogosNfe.h"
#include "nfe/impressao/Dacte.h"
#include "nfe/impressao/EmailDaNota.h"
#include "platform/db/Param.h"
#include "platform/mail/servidor/MimeReader.h"
#include "platform/mail/servidor/SmtpTestServer.h"
#include "platform/ui/Modal.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>

namespace {

using cte::Controle;
using cte::ServicoWebCTe;

// SetUp prepares the branch but does not open the desk: each test first changes the rows or the
// stub's answers it needs and then calls Abrir, so that the desk reads them as changed.
class MontarEnvioCTe : public testcte::TransportadoraNoBanco {
protected:
    void SetUp() override
    {
        TransportadoraNoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // The list picks documents by the fiscal model of their type, so without a type of model
        // 57 document 77 would not be listed.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('CTE', 'CT-e', '57')"), false,
                                             &ModuloDados->Geral));
        // The three folders must exist beforehand, because a generation into a missing folder
        // fails, which one test below brings about by removing "geradas".
        for (const char *p : {"geradas", "assinadas", "autorizadas"})
            QDir().mkpath(tmp.caminho(QString::fromLatin1(p)));
        // The branch keeps the path of its certificate, not its content, so the PKCS#12 has to be
        // a real file. It is closed before use so that its bytes are on disk when the desk reads
        // it.
        const auto &c = testsupport::CertificadoDoTitular();
        QFile p12(tmp.caminho(QStringLiteral("filial01.pfx")));
        ASSERT_TRUE(p12.open(QIODevice::WriteOnly));
        p12.write(c.Pkcs12);
        p12.close();
        db::Params p;
        p.add(db::Param(QStringLiteral("Arquivo"))).setValue(p12.fileName());
        // The column holds the password enciphered, so it is written through CifrarSegredo; the
        // mail password in the e-mail test is stored the same way.
        p.add(db::Param(QStringLiteral("Senha"))).setValue(CifrarSegredo(c.Senha));
        p.add(db::Param(QStringLiteral("G"))).setValue(tmp.caminho(QStringLiteral("geradas")));
        p.add(db::Param(QStringLiteral("A"))).setValue(tmp.caminho(QStringLiteral("assinadas")));
        p.add(db::Param(QStringLiteral("U"))).setValue(tmp.caminho(QStringLiteral("autorizadas")));
        ModuloDados->Empresa.execute(QString::fromUtf8("update FILIAL set CertificadoDigital = :Arquivo, SenhaCertificado = :Senha, "
                                                       "[DiretórioNãoAssinadas20] = :G, [DiretórioAssinadas20] = :A, [DiretórioAutorizadas20] = :U"),
                                     p);
    }
    // The desk goes first, while the company's connection that its query uses still exists.
    // Deleting a null pointer does nothing, so a test that has already destroyed the desk must
    // leave balcao null, or it would be freed twice.
    void TearDown() override
    {
        delete balcao;
        TransportadoraNoBanco::TearDown();
    }
    // Both dates are the same day, the one on which document 77 falls. Setting a text from code
    // does not make the field lose focus, so the exit handler is called by hand; it is what loads
    // the branch and its list.
    void Abrir()
    {
        balcao = new cte::TMontarEnvioCTe(nullptr);
        balcao->edtDe->setDate(QDate(2024, 1, 15));
        balcao->edtAte->setDate(QDate(2024, 1, 15));
        balcao->edtFilial->setText(QStringLiteral("01"));
        balcao->edtFilialExit();
    }
    // Reads the first row of the grid, whichever row is selected, and finds the column by its
    // title, so moved columns do not matter. A title that is not there gives a marker text, which
    // makes the comparison fail with a clear cause.
    QString Celula(const char *titulo) const
    {
        const QAbstractItemModel *m = balcao->grdDocumentos->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(titulo))
                return m->index(0, c).data().toString();
        return QStringLiteral("<sem coluna>");
    }
    // One digit per control of the rule, in its order, as the window has them.
    QString Ligados() const
    {
        QString s;
        // Digit i belongs to Controle(i). "110000000010" therefore has controls 0, 1 and 10 on:
        // "Gerar", "Contingência" and "Pré-visualizar DACTE".
        for (int i = 0; i < cte::kQuantidadeDeControles; ++i)
            s += balcao->WidgetDoControle(Controle(i))->isEnabled() ? u'1' : u'0';
        return s;
    }
    // Another document of the branch, a copy of 77 with its transported NF-e.
    static void CopiarDocumento77(qint64 numint)
    {
        // The column names come from the table itself, so the copy carries whatever columns DOCREC
        // has, with no list to keep up to date here.
        db::Dataset doc(QStringLiteral("doc"));
        doc.setConnection(&ModuloDados->Empresa);
        doc.setLockType(db::LockType::ReadOnly);
        doc.setSql(QStringLiteral("select * from DOCREC where NUMINT = 77"));
        doc.open();
        QStringList colunas, valores;
        for (int i = 0; i < doc.fieldCount(); ++i) {
            const QString nome = doc.field(i).fieldName();
            colunas << u'[' + nome + u']';
            // NUMINT is replaced by the new number and the other columns select themselves. For 78
            // the statement becomes "insert into DOCREC ([NUMINT],[Tipo],...) select 78,[Tipo],...
            // from DOCREC where NUMINT = 77".
            valores << (nome.compare(QStringLiteral("NUMINT"), Qt::CaseInsensitive) == 0 ? QString::number(numint) : u'[' + nome + u']');
        }
        doc.close();
        ModuloDados->Empresa.execute(
            QStringLiteral("insert into DOCREC (%1) select %2 from DOCREC where NUMINT = 77").arg(colunas.join(u','), valores.join(u',')));
        ModuloDados->Empresa.execute(
            QStringLiteral("insert into docori (NUMINT, ChaveNFE) values (%1, '31240144555666000199550010000045671000045678')").arg(numint));
    }
    // Null until Abrir; the fixture owns the window and frees it in TearDown.
    cte::TMontarEnvioCTe *balcao = nullptr;
};

TEST_F(MontarEnvioCTe, DoNaoGeradoAoAutorizadoPelosBotoes)
{
    const auto &c = testsupport::CertificadoDoTitular();
    testcte::AutoridadeCTe autoridade;
    // The stub's answers are set before any click. The 103 for the lot leaves the CT-e in
    // processing, and the 100 for the receipt is what later makes it authorised.
    autoridade.Responder(ServicoWebCTe::StatusServico, testcte::RetStatus(107));
    autoridade.Responder(ServicoWebCTe::Recepcao, testcte::RetEnvi(103));
    autoridade.Responder(ServicoWebCTe::RetRecepcao, testcte::RetRecibo(100));
    Abrir();
    // Celula reads the first row only, so the single row must be there before any cell is
    // compared.
    ASSERT_EQ(balcao->grdDocumentos->model()->rowCount(), 1) << balcao->TextoDoResultado().toStdString();
    EXPECT_TRUE(balcao->windowTitle().startsWith(QString::fromUtf8("Geração de Conhecimento de Transporte Eletrônico - DLL Versão ")));

    // the order of the controls: Gerar, Contingência, Enviar, Buscar, Consultar, Cancelar, CC-e,
    // print CC-e, procCTe, DACTE, proof, e-mail
    const struct {
        // A null button means that the state is checked as the desk opened. The steps build on
        // each other: each click works on the status the one before it left, so they cannot change
        // places.
        QPushButton *Botao;
        const char *Situacao, *Ligados;
        // Files expected in each folder after the step, compared whole: a missing file fails, and
        // so does one too many.
        QStringList NasGeradas, NasAssinadas, NasAutorizadas;
    } passos[] = {
        {nullptr, "Não Gerado", "110000000010", {}, {}, {}},
        {balcao->btnGerar, "Gerado", "111000000010", {QStringLiteral("*-cte.xml")}, {}, {}},
        {balcao->btnEnviar, "Em processamento", "000110000000", {QStringLiteral("*-cte.xml")}, {QStringLiteral("*-env-lot.xml")}, {}},
        {balcao->btnBuscaResultado, "Autorizado", "000011101101", {QStringLiteral("*-cte.xml")}, {QStringLiteral("*-env-lot.xml")},
         {QStringLiteral("*-procCTe.xml")}},
    };
    const auto arquivos = [this](const char *pasta) {
        QStringList l;
        for (const QString &f : QDir(tmp.caminho(QString::fromLatin1(pasta))).entryList(QDir::Files))
            l << u'*' + f.mid(44);
        // The names begin with the 44 characters of the key, which are cut off so that the table
        // need not know the key: the key followed by "-cte.xml" becomes "*-cte.xml".
        return l;
    };
    for (const auto &p : passos) {
        SCOPED_TRACE(p.Situacao);
        if (p.Botao) {
            // Clicking a disabled button does nothing in Qt, so without this check a wrong control
            // would show up only as a status that did not move.
            ASSERT_TRUE(p.Botao->isEnabled());
            p.Botao->click();
        }
        // The messages are not cleared between steps, so a box shown by any step so far fails
        // here, with its text printed.
        EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(Celula("Situação"), QString::fromUtf8(p.Situacao)) << balcao->TextoDoResultado().toStdString();
        EXPECT_EQ(Ligados(), QString::fromLatin1(p.Ligados));
        EXPECT_EQ(arquivos("geradas"), p.NasGeradas);
        EXPECT_EQ(arquivos("assinadas"), p.NasAssinadas);
        EXPECT_EQ(arquivos("autorizadas"), p.NasAutorizadas);
    }
    // The receipt and the protocol are those of the stub's answers, read back from the list, so
    // they have been stored and not merely shown.
    EXPECT_EQ(Celula("Recibo do Lote"), QStringLiteral("311000000012345"));
    EXPECT_EQ(Celula("Protocolo da Autorização"), QStringLiteral("131240000000777"));
    EXPECT_EQ(Celula("Chave").size(), 44);
    // The stub's list of problems with the requests, checked against the holder's certificate,
    // must be empty.
    EXPECT_EQ(autoridade.Problemas(QByteArray::fromBase64(c.CertificadoBase64)), std::vector<std::string>{});
    // Compared in order and whole: a repeated query or one too many fails as well.
    EXPECT_EQ(autoridade.Chamados(), (std::vector<std::string>{"CteStatusServico", "CteRecepcao", "CteRetRecepcao"}));

    // an authorised CT-e is neither generated nor sent again, whatever calls the step
    balcao->Gerar(false);
    // The handler is called directly because the button is off by now and a click would not reach
    // it. The step must therefore check the status itself.
    balcao->btnEnviarClick();
    EXPECT_EQ(presenter.texts(), (QStringList{QString::fromUtf8("O status atual desta CTe não permite que a geração do xml seja executada"),
                                              QString::fromUtf8("O status atual deste CTe não permite que o envio seja executado")}));
    // Still the three calls from before, so both refusals came before anything was sent.
    EXPECT_EQ(autoridade.Chamados().size(), 3u);
    EXPECT_EQ(Celula("Situação"), QStringLiteral("Autorizado"));

    // "Consultar CTe" and "Status Serviço UF" show the authority's answer and store nothing
    autoridade.Responder(ServicoWebCTe::Consulta, testcte::RetSit(100));
    balcao->btnConsultarCTe->click();
    EXPECT_TRUE(balcao->TextoDoResultado().startsWith(QStringLiteral("100 - Consulta"))) << balcao->TextoDoResultado().toStdString();
    // The label works as a link, and the test emits its signal in place of a mouse click. A signal
    // emitted this way arrives even if the label is disabled, so whether it is enabled has to be
    // checked apart.
    emit balcao->lblConsultaStatus->linkActivated(QStringLiteral("#"));
    EXPECT_TRUE(balcao->TextoDoResultado().startsWith(QStringLiteral("107 - Status"))) << balcao->TextoDoResultado().toStdString();
    EXPECT_EQ(Celula("Situação"), QStringLiteral("Autorizado"));

    // "Cancelar CTe": refused while the document is open in the system, then cancelled with the
    // justification typed
    autoridade.Responder(ServicoWebCTe::Cancelamento, testcte::RetCanc(101));
    presenter.shown.clear();
    int dialogos = 0;
    // While this object lives, a modal dialog is handed to the function, whose return value
    // becomes the dialog's result, so nothing waits for a user. The count includes dialogs of
    // other kinds, which are rejected.
    ui::ScopedModalRunner modais([&dialogos](QWidget *w) {
        ++dialogos;
        auto *d = qobject_cast<nfe::TJustificativaCancelamentoNfe *>(w);
        if (!d)
            return int(QDialog::Rejected);
        d->edtJustificativa->setText(QString::fromUtf8("Frete lançado em duplicidade"));
        return int(QDialog::Accepted);
    });
    balcao->btnCancelar->click();
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(
                                     "Para cancelar o Conhecimento de Transporte Eletrônico o documento deverá estar previamente cancelado no Tessela")});
    // The refusal comes before the justification is asked for, so the operator does not type one
    // in vain.
    EXPECT_EQ(dialogos, 0);
    presenter.shown.clear();
    // The document is cancelled straight in the database and no search is made before the next
    // click, so the step must read the document's state at that moment and not rely on the listed
    // row.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set SITPGTO = 'C' where NUMINT = 77"));
    balcao->btnCancelar->click();
    EXPECT_EQ(dialogos, 1);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Celula("Situação"), QStringLiteral("Cancelado")) << balcao->TextoDoResultado().toStdString();
    EXPECT_EQ(Celula("Protocolo do Cancelamento"), QStringLiteral("131240000000888"));
    // Only digit 4 is on: a cancelled CT-e can still be queried, and nothing else.
    EXPECT_EQ(Ligados(), QStringLiteral("000010000000"));
    // QDir sorts by name without regard to case, so "procCanc" comes before "procCTe": "a" sorts
    // before "t". The authorised file stays beside the cancellation.
    EXPECT_EQ(arquivos("autorizadas"), (QStringList{QStringLiteral("*-procCancCTe.xml"), QStringLiteral("*-procCTe.xml")}));
    EXPECT_EQ(autoridade.Problemas(QByteArray::fromBase64(c.CertificadoBase64)), std::vector<std::string>{});
}

// The links of a CT-e under way and authorised: the receipt typed for the fetch (abandoned,
// refused, kept), "Gerar procCTe" writing the authorised file again, and the correction letter
// printed only once one is recorded.
TEST_F(MontarEnvioCTe, AjusteDoReciboProcCTeECartaDeCorrecaoPelasLigacoes)
{
    testcte::AutoridadeCTe autoridade;
    autoridade.Responder(ServicoWebCTe::StatusServico, testcte::RetStatus(107));
    autoridade.Responder(ServicoWebCTe::Recepcao, testcte::RetEnvi(103));
    autoridade.Responder(ServicoWebCTe::RetRecepcao, testcte::RetRecibo(100));
    Abrir();
    balcao->btnGerar->click();
    balcao->btnEnviar->click();
    ASSERT_EQ(Celula("Situação"), QStringLiteral("Em processamento")) << balcao->TextoDoResultado().toStdString();

    // Serves in both directions: it is the receipt to type into the adjustment dialog, and later
    // it receives the title and the lines of the correction letter's window. The function holds it
    // by reference, so each case sees its current value.
    QString digitado;
    ui::ScopedModalRunner modais([&digitado](QWidget *w) {
        if (auto *d = qobject_cast<nfe::TAjusteDuplicidadeNfe *>(w)) {
            // An empty text stands for the operator closing the dialog without confirming.
            if (digitado.isEmpty())
                return int(QDialog::Rejected);
            d->edtRecibo->setText(digitado);
            return int(QDialog::Accepted);
        }
        if (auto *tela = qobject_cast<TDacteVisualizacao *>(w)) {
            QStringList linhas;
            // The lines of the first page are joined with "|", so a search for "|text|" finds a
            // whole line and not a part of one.
            for (const report::PreparedItem &i : tela->Preparado().pages.front().items)
                linhas << i.lines;
            digitado = tela->windowTitle() + u'|' + linhas.join(u'|');
        }
        return int(QDialog::Rejected);
    });
    const struct {
        // A null Painel leaves the pane unchecked, and a null Mensagem means that no box may
        // appear. The receipt "31100000009999" has 14 digits and is refused; "31100000009999x" has
        // 15 characters but not 15 digits, and is refused too. The last case has 15 digits between
        // spaces, which are trimmed.
        const char *Digitado, *Painel, *Mensagem, *Recibo;
    } ajustes[] = {
        {"", "Operação abandonada pelo usuário", nullptr, "311000000012345"},
        {"31100000009999", nullptr, "Recibo deve ter 15 caracteres", "311000000012345"},
        {"31100000009999x", nullptr, "Recibo deve ter 15 caracteres", "311000000012345"},
        {" 311000000099999 ", "Ajuste efetuado com sucesso. Busque o resultado novamente para gerar o ProcCTe", nullptr, "311000000099999"},
    };
    for (const auto &a : ajustes) {
        SCOPED_TRACE(a.Digitado);
        presenter.shown.clear();
        digitado = QString::fromLatin1(a.Digitado);
        emit balcao->lblAjusteDuplicidade->linkActivated(QStringLiteral("#"));
        EXPECT_EQ(presenter.texts(), a.Mensagem ? QStringList{QString::fromUtf8(a.Mensagem)} : QStringList{});
        if (a.Painel)
            EXPECT_EQ(balcao->TextoDoResultado(), QString::fromUtf8(a.Painel));
        // An abandoned or refused adjustment keeps the old receipt, and even the accepted one
        // leaves the status alone: it is the fetch below that moves it.
        EXPECT_EQ(Celula("Recibo do Lote"), QString::fromLatin1(a.Recibo));
        EXPECT_EQ(Celula("Situação"), QStringLiteral("Em processamento"));
    }

    balcao->btnBuscaResultado->click();
    ASSERT_EQ(Celula("Situação"), QStringLiteral("Autorizado")) << balcao->TextoDoResultado().toStdString();
    QDir autorizadas(tmp.caminho(QStringLiteral("autorizadas")));
    const QStringList procs = autorizadas.entryList({QStringLiteral("*-procCTe.xml")}, QDir::Files);
    ASSERT_EQ(procs.size(), 1);
    QFile proc(autorizadas.filePath(procs.front()));
    ASSERT_TRUE(proc.open(QIODevice::ReadOnly));
    // The content is kept for comparison and the file is then removed, so that the link cannot
    // pass on the copy the fetch wrote.
    const QByteArray autorizado = proc.readAll();
    proc.close();
    ASSERT_TRUE(proc.remove());
    presenter.shown.clear();
    emit balcao->lblMontarProcCTe->linkActivated(QStringLiteral("#"));
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(proc.open(QIODevice::ReadOnly)) << balcao->TextoDoResultado().toStdString();
    // Equal byte for byte although the file was gone, so the authorised document is rebuilt from
    // what was stored and not read from its folder.
    EXPECT_EQ(proc.readAll(), autorizado);

    // the letter: refused before one is recorded, then laid out with its text
    digitado.clear();
    emit balcao->lblImprimirCCe->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("Este CTe não tem carta de correção registrada")});
    // Still empty, so the window of the letter was not opened for the refusal.
    EXPECT_TRUE(digitado.isEmpty());
    presenter.shown.clear();
    // The letter is recorded straight in the table, with no search afterwards, so the link has to
    // look it up when used.
    ModuloDados->Empresa.execute(QString::fromUtf8("update LoteEnvioNFE set \"CCeTextoCorreção\" = 'A placa do veículo é ABC1D23', "
                                                   "\"CCeNumeroCorreção\" = 1, CCeProtocolo = '131240000000999'"));
    emit balcao->lblImprimirCCe->linkActivated(QStringLiteral("#"));
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(digitado.startsWith(QString::fromUtf8("Carta de Correção do CT-e - Visualização|"))) << digitado.toStdString();
    for (const char *t : {"|A placa do veículo é ABC1D23|", "|131240000000999|", "|Carta de Correção Eletrônica|"})
        EXPECT_TRUE(digitado.contains(QString::fromUtf8(t))) << t;
}

// A send the authority refuses for a CT-e it has already authorised, and a fetch answered as a
// duplicate: the desk tells each in a warning box, with the send's texts and the fetch's summary
// in the pane.
TEST_F(MontarEnvioCTe, JaAutorizadoEmCaixasDeAdvertencia)
{
    testcte::AutoridadeCTe autoridade;
    autoridade.Responder(ServicoWebCTe::StatusServico, testcte::RetStatus(107));
    // The refused send alone would not authorise the CT-e; the query set up next says that it
    // already is, and that answer brings the desk to "Autorizado".
    autoridade.Responder(ServicoWebCTe::Recepcao, testcte::RetEnvi(204));
    autoridade.Responder(ServicoWebCTe::Consulta, testcte::RetSitAutorizado());
    Abrir();
    balcao->btnGerar->click();
    presenter.shown.clear();
    balcao->btnEnviar->click();
    EXPECT_EQ(Celula("Situação"), QStringLiteral("Autorizado")) << balcao->TextoDoResultado().toStdString();
    // Exactly one box, and it is asserted because the lines below index the first entry.
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message.icon, ui::Icon::Warning);
    EXPECT_EQ(presenter.shown[0].message.text,
              QString::fromUtf8("O CTe já está Autorizado, e o ProcCTe foi gerado com sucesso. Não haverá necessidade de Buscar Resultado"));
    // The pane holds one section for each kind of text, its heading on a line of its own, with the
    // result first.
    const QStringList painel = balcao->TextoDoResultado().split(u'\n');
    EXPECT_EQ(painel.value(0), QStringLiteral("msgResultado:"));
    EXPECT_TRUE(painel.contains(QStringLiteral("msgRetWS:")));
    EXPECT_TRUE(painel.contains(QStringLiteral("msgDados:")));

    // fetched again as a duplicate whose query brings the protocol alone
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '4', Recibo = '311000000012345'"));
    autoridade.Responder(ServicoWebCTe::RetRecepcao, testcte::RetRecibo(204));
    // This answer has a status and a protocol number but none of the rest of the protocol, so
    // there is not enough in it to build the authorised file.
    autoridade.Responder(ServicoWebCTe::Consulta, "<retConsSitCTe versao=\"2.00\"><tpAmb>2</tpAmb><cStat>100</cStat><xMotivo>Autorizado</xMotivo>"
                                                  "<infProt><nProt>131240000000777</nProt></infProt></retConsSitCTe>");
    // The row was changed behind the desk's back. Without a new search its controls would still be
    // those of "Autorizado", with "Buscar Resultado" off.
    balcao->btnPesquisar->click();
    presenter.shown.clear();
    ASSERT_TRUE(balcao->btnBuscaResultado->isEnabled());
    balcao->btnBuscaResultado->click();
    EXPECT_EQ(Celula("Situação"), QStringLiteral("Autorizado")) << balcao->TextoDoResultado().toStdString();
    // The authorisation is kept while the receipt is emptied, which agrees with the message that
    // it was not informed correctly.
    EXPECT_EQ(Celula("Recibo do Lote"), QString());
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("O CTe já está Autorizado, porém o ProcCTe não será gerado porque o Recibo do Lote não "
                                                               "foi informado corretamente por problemas de conexão.")});
    EXPECT_TRUE(balcao->TextoDoResultado().split(u'\n').contains(QString::fromUtf8("CTe em duplicidade. Protocolo obtido através de ConsultaCTe")))
        << balcao->TextoDoResultado().toStdString();
}

// "Enviar E-mail CTe": what the operator leaves in the dialog goes out, the attachment too.
TEST_F(MontarEnvioCTe, EmailComOQueODialogoDevolve)
{
    const QString conta = QStringLiteral("cte@transportessilva.com.br"), senha = QStringLiteral("Smtp#Balcao-CTe77");
    const QString chave = QStringLiteral("31240111222333000181570010000001231123456789");
    QDir autorizadas(tmp.caminho(QStringLiteral("autorizadas")));
    // Two files in the folder: the one the desk should propose by the key, and another for the
    // operator to choose instead. Each holds its own name, so they differ in content.
    for (const QString &nome : {chave + QStringLiteral("-procCTe.xml"), QStringLiteral("outro-procCTe.xml")}) {
        QFile f(autorizadas.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<cteProc>" + nome.toUtf8() + "</cteProc>");
    }
    smtptest::Options o;
    o.tls = smtptest::Tls::Implicit;
    o.user = conta;
    o.password = senha;
    // A limit on the server's side, so that a send that never arrives ends the wait below instead
    // of holding the test.
    o.deadlineMs = 20000;
    // Started before the branch is updated, because its port is known only once it is listening
    // and has to be written to SMTPPorta.
    smtptest::Server servidor(o);
    db::Params p;
    p.add(db::Param(QStringLiteral("E"))).setValue(conta);
    p.add(db::Param(QStringLiteral("P"))).setValue(QString::number(servidor.port()));
    p.add(db::Param(QStringLiteral("W"))).setValue(CifrarSegredo(senha));
    ModuloDados->Empresa.execute(QString::fromUtf8("update FILIAL set NomeParaEmail = 'Transportes Silva', Email = :E, SMTPHost = '127.0.0.1', "
                                                   "SMTPPorta = :P, SMTPSSL = 'S', UsuarioLogonEmail = :E, SenhaLogonEmail = :W"),
                                 p);
    // An authorised row made by hand and then linked to document 77: status "5" turns the e-mail
    // control on and the key gives the name of the attachment, with no need to generate or send.
    ModuloDados->Empresa.execute(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave, Protocolo) values "
                                                "(42, '5', '%1', '131240000000777')").arg(chave));
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set ID_DadosNFE20 = 42 where NUMINT = 77"));
    // The customer's address on record differs from the one typed in the dialog, so the recipient
    // found at the end shows which of the two was used.
    ModuloDados->Empresa.execute(QStringLiteral("update CADASTRO set EMAIL = 'compras@alfa.com.br' where NUMCAD = 10"));
    Abrir();
    // The server presents a certificate of its own authority, so the desk is given that
    // authority's file for the connection.
    balcao->OpcoesDoEmail = {servidor.caFile(), 10};
    ASSERT_TRUE(balcao->lblEmailXML->isEnabled());
    QString proposto;
    ui::ScopedModalRunner modais([&](QWidget *w) {
        auto *d = qobject_cast<TDadosEnvioNfeNfe *>(w);
        if (!d)
            return int(QDialog::Rejected);
        // The proposed path is read before it is overwritten; the dialog is gone when the test
        // compares it.
        proposto = d->edtAnexo->text();
        d->edtPara->setText(QStringLiteral("fretes@alfa.com.br"));
        d->edtAssunto->setText(QStringLiteral("CT-e 123"));
        d->edtAnexo->setText(autorizadas.filePath(QStringLiteral("outro-procCTe.xml")));
        return int(QDialog::Accepted);
    });
    emit balcao->lblEmailXML->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(proposto, autorizadas.filePath(chave + QStringLiteral("-procCTe.xml")));
    // Waits for the server to finish, and only then is the list of sessions complete enough to
    // read.
    const auto sessoes = servidor.wait();
    ASSERT_EQ(sessoes.size(), 1) << balcao->TextoDoResultado().toStdString();
    // The branch's own account receives the message as well, after the recipient typed.
    EXPECT_EQ(sessoes[0].rcptTo, (QStringList{QStringLiteral("fretes@alfa.com.br"), conta}));
    const smtptest::MimePart m = smtptest::parseMime(sessoes[0].data);
    EXPECT_EQ(m.header(QStringLiteral("Subject")), QStringLiteral("CT-e 123"));
    QStringList anexos;
    // A part with no file name in its Content-Disposition is the text of the message and is left
    // out. The single name found shows that the chosen file replaced the proposed one and was not
    // added to it.
    for (const smtptest::MimePart *parte : m.leaves())
        if (const QString nome = parte->param(QStringLiteral("Content-Disposition"), QStringLiteral("filename")); !nome.isEmpty())
            anexos << nome;
    EXPECT_EQ(anexos, QStringList{QStringLiteral("outro-procCTe.xml")});
}

// A document without number: "Gerar" waits for "Numerar notas", which then numbers it from the
// branch's counter; the list's order comes only from its own columns.
TEST_F(MontarEnvioCTe, NumerarNotasEOrdem)
{
    // Zero counts as no number, so the document is listed but cannot be generated until numbering
    // is allowed.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set NUMDOC = 0 where NUMINT = 77"));
    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set NumeroNFE = 500"));
    Abrir();
    ASSERT_EQ(balcao->grdDocumentos->model()->rowCount(), 1);
    EXPECT_FALSE(balcao->btnGerar->isEnabled());
    EXPECT_TRUE(balcao->cbxRegistro->isEnabled());
    // Ticking the box must turn "Gerar" on at once, with no new search.
    balcao->cbxRegistro->click();
    ASSERT_TRUE(balcao->btnGerar->isEnabled());
    balcao->btnGerar->click();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Celula("Número"), QStringLiteral("500"));
    // The document took 500, the counter's value, and the counter moved to the next one.
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 501);
    EXPECT_FALSE(balcao->cbxRegistro->isEnabled()) << "a numbered row keeps its number";

    balcao->Pesquisar(QStringLiteral("NOMECAD"));
    EXPECT_TRUE(balcao->Info.contains(QStringLiteral("CampoOrdem=NOMECAD")));
    // The refused order throws before any SQL runs, and the count below shows that the document is
    // still there.
    EXPECT_THROW(balcao->Pesquisar(QStringLiteral("NOMECAD]; delete from DOCREC; --")), EErro);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC")).toInt(), 1);
}

// The grid groups its rows by the order column (its value on the first row of each group), and
// the columns' widths and places the operator gave come back when the desk opens again.
TEST_F(MontarEnvioCTe, AGradeAgrupaPelaOrdemEGuardaSuasColunas)
{
    // A second document of the same customer, so that ordering by name makes one group of two
    // rows.
    CopiarDocumento77(78);
    Abrir();
    const QAbstractItemModel *m = balcao->grdDocumentos->model();
    ASSERT_EQ(m->rowCount(), 2);
    // Gives the position in the model, which stays the same when the operator moves columns on the
    // screen.
    const auto coluna = [this](const char *campo) { return balcao->grdDocumentos->datasetModel()->columnOf(QString::fromLatin1(campo)); };
    const int nome = coluna("NOMECAD");
    ASSERT_GE(nome, 0);
    const auto nomes = [&] { return QStringList{m->index(0, nome).data().toString(), m->index(1, nome).data().toString()}; };
    // The first list is ordered by NUMINT, which differs in each row, so no value is hidden.
    EXPECT_EQ(nomes(), (QStringList{QString::fromUtf8("Indústria Alfa & Cia"), QString::fromUtf8("Indústria Alfa & Cia")}));
    balcao->Pesquisar(QStringLiteral("NOMECAD"));
    // The second row belongs to the group of the first and shows its name empty, though the field
    // itself still holds it: ordering by NUMINT again brings it back.
    EXPECT_EQ(nomes(), (QStringList{QString::fromUtf8("Indústria Alfa & Cia"), QString()}));
    EXPECT_FALSE(m->index(1, 0).data(ui::DatasetModel::GroupStartRole).toBool());
    balcao->Pesquisar(QStringLiteral("NUMINT"));
    EXPECT_EQ(nomes()[1], QString::fromUtf8("Indústria Alfa & Cia"));

    QHeaderView *titulos = balcao->grdDocumentos->horizontalHeader();
    balcao->grdDocumentos->setColumnWidth(nome, 321);
    // moveSection takes places on the screen, not positions in the model, so the column's current
    // place is looked up first.
    titulos->moveSection(titulos->visualIndex(nome), 0);
    balcao->Pesquisar(QStringLiteral("NUMINT"));
    EXPECT_EQ(balcao->grdDocumentos->columnWidth(nome), 321) << "the list read again keeps them";
    balcao->close(); // deletes itself on close
    // Closing only schedules the deletion, and no event loop runs in the test, so it is carried
    // out here. The pointer is then set to null to keep TearDown from deleting the window again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    balcao = nullptr;
    Abrir();
    EXPECT_EQ(balcao->grdDocumentos->columnWidth(nome), 321);
    EXPECT_EQ(balcao->grdDocumentos->horizontalHeader()->visualIndex(nome), 0);
    // Another column must not have the width, or the check above could pass with one width given
    // to the whole grid.
    EXPECT_NE(balcao->grdDocumentos->columnWidth(coluna("NUMINT")), 321);
}

// "Pré-visualizar DACTE": the proof opens beside the desk, without holding it, owned by the main
// window; it stays when the desk closes and is freed when closed itself.
TEST_F(MontarEnvioCTe, APreVisualizacaoFicaComAJanelaPrincipal)
{
    QMainWindow principal;
    auto *area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    ui::setMainWindow(&principal, area);
    // Declared after the main window and so destroyed before it, even when an ASSERT leaves the
    // test early: the registered window never points to a destroyed one.
    struct Desfazer {
        ~Desfazer() { ui::setMainWindow(nullptr, nullptr); }
    } desfazer;
    Abrir();
    ASSERT_TRUE(balcao->lblConferirDACTE->isEnabled());
    int modais = 0;
    ui::ScopedModalRunner runner([&modais](QWidget *) {
        ++modais;
        return int(QDialog::Rejected);
    });
    emit balcao->lblConferirDACTE->linkActivated(QStringLiteral("#"));
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    // No modal dialog ran, so the desk stayed usable while the proof was open.
    EXPECT_EQ(modais, 0);
    QList<TDacteVisualizacao *> telas = principal.findChildren<TDacteVisualizacao *>();
    ASSERT_EQ(telas.size(), 1);
    // The main window is never shown here, so isVisible would be false; isVisibleTo asks whether
    // the proof would be seen if it were.
    EXPECT_TRUE(telas[0]->isVisibleTo(&principal));
    EXPECT_GT(telas[0]->Preparado().pageCount(), 0);
    // The pointer is set to null in the same step, so TearDown finds nothing more to delete. The
    // proof has to outlive this, which makes telas[0] still valid below.
    delete std::exchange(balcao, nullptr);
    ASSERT_EQ(principal.findChildren<TDacteVisualizacao *>().size(), 1);
    telas[0]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(principal.findChildren<TDacteVisualizacao *>().isEmpty());
}

// Numbering per workstation: a generation that fails after its number was taken (the folder is
// gone) has already moved the workstation on, so the next document takes the next number and
// is not refused by the number the first one keeps.
TEST_F(MontarEnvioCTe, PorEstacaoONumeroSegueDepoisDeUmaGeracaoQueFalhou)
{
    CopiarDocumento77(78);
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set NUMDOC = 0 where NUMINT in (77, 78)"));
    ModuloDados->Empresa.execute(QStringLiteral("update PARFN set GravarNumeracaoNFPorEstacao = 'S'"));
    // The parameters were already loaded by the fixture, so the dataset is closed and opened again
    // to take in the change made in the table.
    ModuloDados->ParametrosEmpresa.close();
    ModuloDados->ParametrosEmpresa.open();
    // Opens the settings anew on each call, so it gives what is stored at that moment and not what
    // the desk remembers.
    const auto primeira = [] {
        TRegistro r;
        r.Abrir();
        return r.LerInteiro(QStringLiteral("PrimeiraNFE"));
    };
    {
        // The block ends the access to the settings before the desk opens and reads them.
        TRegistro r;
        r.Abrir();
        r.GravarInteiro(QStringLiteral("PrimeiraNFE"), 40);
    }
    const QString geradas = tmp.caminho(QStringLiteral("geradas"));
    // With the folder gone, the generation fails when it writes the file, after the number has
    // been taken.
    ASSERT_TRUE(QDir(geradas).removeRecursively());
    Abrir();
    ASSERT_EQ(balcao->grdDocumentos->model()->rowCount(), 2);
    balcao->cbxRegistro->click();
    balcao->btnGerar->click();
    ASSERT_EQ(presenter.texts().size(), 1);
    EXPECT_TRUE(presenter.texts()[0].contains(QString::fromUtf8("não pôde ser gravado"))) << presenter.texts()[0].toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 77")).toInt(), 40) << "the number stays with the document";
    // No CT-e row is left behind, although the number was kept.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(), 0);
    EXPECT_EQ(primeira(), 41);
    // The field on the desk follows the stored number: both went from 40 to 41 in spite of the
    // failure.
    EXPECT_EQ(balcao->edtPriNota->value(), 41);

    ASSERT_TRUE(QDir().mkpath(geradas));
    presenter.shown.clear();
    // Moves the desk's current row to the second document, and the controls follow that row. Had
    // the number not moved on, document 78 would have tried 40, which 77 already holds.
    balcao->qryPesquisa.next();
    ASSERT_EQ(nfe::InteiroDaLinha(balcao->qryPesquisa, "NUMINT"), 78);
    ASSERT_TRUE(balcao->btnGerar->isEnabled());
    balcao->btnGerar->click();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 78")).toInt(), 41);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE where StatusInterno = '1'")).toInt(), 1);
    // The generation that worked moves the number on by one as well, from 41 to 42.
    EXPECT_EQ(primeira(), 42);
}

// "Contingência": after the question, the entry chosen by its name gives the type; FS-DA marks
// the CT-e "5" and keeps the justification; SVC-AN is the national service (SCAN): refused
// without the branch's SCAN series, else the document numbered again from it.
TEST_F(MontarEnvioCTe, ContingenciaPelaEntradaEscolhida)
{
    testcte::AutoridadeCTe autoridade;
    autoridade.Responder(ServicoWebCTe::StatusServico, testcte::RetStatus(107));
    // The national service gets the address MG has at this point, so its status query is answered
    // by the same stub. For that reason the stub must be created first.
    cte::DefinirEnderecoDoServicoCTe(QStringLiteral("SCAN"), 2, ServicoWebCTe::StatusServico,
                                     cte::EnderecoDoServicoCTe(QStringLiteral("MG"), 2, ServicoWebCTe::StatusServico));
    Abrir();
    ASSERT_EQ(balcao->grdDocumentos->model()->rowCount(), 1);
    QString entrada;
    ui::ScopedModalRunner modais([&entrada](QWidget *w) {
        auto *d = qobject_cast<nfe::TJustificativaContigenciaNfe *>(w);
        if (!d)
            return int(QDialog::Rejected);
        d->edtJustificativa->setText(QString::fromUtf8("Sistema da SEFAZ fora do ar"));
        // The button is found by its text, not by its place in the group. Qt marks the shortcut
        // letter with "&", which is removed before comparing.
        for (auto *b : d->grupo->buttons())
            if (b->text().remove(u'&') == entrada)
                b->setChecked(true);
        return int(QDialog::Accepted);
    });
    const auto chave = [] { return Valor(QStringLiteral("select Chave from LoteEnvioNFE")).toString(); };

    // SVC-AN without the branch's SCAN series: refused after the service answered, nothing taken
    entrada = QStringLiteral("SVC-AN");
    // The answer is queued before the click, since the question is asked and answered inside it.
    presenter.answers << ui::ModalResult::Yes;
    balcao->btnContigencia->click();
    // Text 0 is the question, so the refusal is text 1. Only its first 46 characters are compared,
    // the length of the text expected here.
    EXPECT_EQ(presenter.texts().value(1).left(46), QString::fromUtf8("Para gerar o CTe no modo SCAN é necessário que"));
    EXPECT_EQ(Celula("Situação"), QString::fromUtf8("Não Gerado"));
    EXPECT_EQ(Celula("Número"), QStringLiteral("123"));
    presenter.shown.clear();

    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set NumeroNFESCAN = 900, SerieNFESCAN = '900'"));
    // The desk read the branch when it opened, so it has to read it again to know the new series
    // and number.
    balcao->edtFilialExit();
    presenter.answers << ui::ModalResult::Yes;
    balcao->btnContigencia->click();
    EXPECT_EQ(presenter.texts().size(), 1) << presenter.texts().join(u'\n').toStdString(); // the question alone
    EXPECT_EQ(Celula("Situação"), QStringLiteral("Gerado")) << balcao->TextoDoResultado().toStdString();
    EXPECT_EQ(Celula("Contingência"), QStringLiteral("3"));
    EXPECT_EQ(Celula("Número"), QStringLiteral("900"));
    EXPECT_EQ(Celula("Série"), QStringLiteral("900"));
    // In the 44-digit key the series takes positions 22 to 24 and the emission type position 34,
    // counted from zero. Reading them there shows that the key was made anew and not only the
    // columns changed.
    EXPECT_EQ(chave().mid(22, 3), QStringLiteral("900"));
    EXPECT_EQ(chave().mid(34, 1), QStringLiteral("3"));
    // The number came from the branch's SCAN counter, which moved from 900 to 901.
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFESCAN from FILIAL")).toInt(), 901);
    EXPECT_EQ(Valor(QStringLiteral("select JustificativaContigencia from LoteEnvioNFE")).toString(), QString::fromUtf8("Sistema da SEFAZ fora do ar"));
    // marked: "Gerar" off, "Contingência" on, and no question the second time
    EXPECT_EQ(Ligados().left(3), QStringLiteral("011"));
    presenter.shown.clear();

    // FS-DA on the same document: its mark follows the entry, its number stays
    entrada = QStringLiteral("FS-DA");
    balcao->btnContigencia->click();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Celula("Contingência"), QStringLiteral("5"));
    EXPECT_EQ(Celula("Número"), QStringLiteral("900"));
    EXPECT_EQ(chave().mid(34, 1), QStringLiteral("5"));
    // One status query for each of the two SVC-AN attempts; FS-DA asked the authority nothing.
    EXPECT_EQ(autoridade.Chamados(), (std::vector<std::string>{"CteStatusServico", "CteStatusServico"}));
}

// Once the module registers, a CT-e sent or final is the authority's for the document editor.
TEST(EstadosDoCTeNoEditor, EnviadoOuFinal)
{
    RegistrarCTE();
    // Goes through the ten single-digit statuses: 4, 5, 6 and 7 answer yes, the others no, "8" and
    // "9" among them.
    for (int s = 0; s <= 9; ++s)
        EXPECT_EQ(sf::EstadoEnviadoDoBalcao(QStringLiteral("57"), QString::number(s)), s >= 4 && s <= 7) << s;
    EXPECT_TRUE(sf::BalcaoComEstadosProprios(QStringLiteral("57")));
}

// "Inutilização": the dialog lists the CT-e's document types; the range typed is disabled and
// recorded, one "NFE inutilizada" document per number.
TEST_F(MontarEnvioCTe, InutilizacaoPeloDialogo)
{
    testcte::AutoridadeCTe autoridade;
    autoridade.Responder(ServicoWebCTe::Inutilizacao, testcte::RetInut(102));
    Abrir();
    QStringList tipos;
    ui::ScopedModalRunner modais([&tipos](QWidget *w) {
        auto *d = qobject_cast<nfe::TInutilizacaoNumeroNfe *>(w);
        if (!d)
            return int(QDialog::Rejected);
        // The item's data is the code of the type, apart from the text shown. SetUp registered one
        // type of model 57, so one code is expected.
        for (int i = 0; i < d->cbxCoddoc->count(); ++i)
            tipos << d->cbxCoddoc->itemData(i).toString();
        d->edtNumeroInicial->setText(QStringLiteral("5"));
        d->edtNumeroFinal->setText(QStringLiteral("7"));
        d->edtCoddoc->setText(QStringLiteral("CTE"));
        d->edtSerie->setText(QStringLiteral("1"));
        d->edtData->setDate(QDate(2024, 1, 16));
        d->edtJustificativa->setText(QString::fromUtf8("Números pulados na emissão"));
        return int(QDialog::Accepted);
    });
    balcao->btnInutizacao->click();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(tipos, QStringList{QStringLiteral("CTE")});
    // The range includes both ends: 5 to 7 gives 7 - 5 + 1 = 3 documents.
    EXPECT_TRUE(balcao->TextoDoResultado().startsWith(QStringLiteral("Foram gerados 3 CTE's inutilizados"))) << balcao->TextoDoResultado().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where Tipo = 'NFE inutilizada' and FILIAL = '01' and LOCAL = '001'")).toInt(), 3);
    // The whole range goes in a single request, though three documents are recorded.
    EXPECT_EQ(autoridade.Chamados(), std::vector<std::string>{"CteInutilizacao"});
    EXPECT_EQ(autoridade.Problemas(QByteArray::fromBase64(testsupport::CertificadoDoTitular().CertificadoBase64)), std::vector<std::string>{});
}

// The filter of several lines and the order chosen come back when the desk opens again.
TEST_F(MontarEnvioCTe, FiltroEOrdemVoltamAoReabrir)
{
    Abrir();
    // Two lines on purpose: the line break must survive being stored and read back.
    balcao->memFiltro->setPlainText(QStringLiteral("Nome contém Alfa\nSérie = 1"));
    balcao->Pesquisar(QStringLiteral("NOMECAD"));
    balcao->close(); // deletes itself on close
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    balcao = nullptr;
    // Built without Abrir, so the filter and the order must be back as soon as the window is
    // constructed, before a branch is typed or a search made.
    balcao = new cte::TMontarEnvioCTe(nullptr);
    EXPECT_EQ(balcao->memFiltro->toPlainText(), QStringLiteral("Nome contém Alfa\nSérie = 1"));
    EXPECT_TRUE(balcao->Info.contains(QStringLiteral("CampoOrdem=NOMECAD"))) << balcao->Info.join(u'|').toStdString();
}

} // namespace
