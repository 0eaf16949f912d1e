/*
 * Builds the dialog that settles several marked rows in one go, and then runs that settlement. The
 * constructor reads the parameters and prefills the fields, AtualizarControles keeps OK in step
 * with them, and Pedido turns them into a request. btnOKClick builds the request to check the date
 * and get an accounting authoriser, which it keeps in the dialog; Executar builds it again from
 * the same widgets, so it belongs after acceptance, while the dialog object still exists. The
 * result of the run comes back to the caller, and Fase and Relatorio put it into words.
 */
#include "Quitacao/QuitacaoAutomatica.h"

#include "Cb/EdicaoContabilizacao.h"
#include "Quitacao/QuitacaoIndividual.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Widgets are created and connected before the database is read, because the reading part writes
// into them. A database failure does not leave the constructor: it is shown and FalhouCriacao is
// set, so the caller has to test that flag before running the dialog.
TJanelaQuitacaoAutomatica::TJanelaQuitacaoAutomatica(QWidget *dono, std::vector<TChaveQuitacao> linhas, bool receber, bool lancamentoUnico)
    : QDialog(dono), Linhas(std::move(linhas)), Receber(receber), LancamentoUnico(lancamentoUnico)
{
    setObjectName(QStringLiteral("QuitacaoAutomatica"));
    setWindowTitle(QStringLiteral("Quitação automática"));
    auto *layout = new QVBoxLayout(this);
    auto *datas = new QGroupBox(QStringLiteral("Data para quitação"), this);
    auto *datasLayout = new QFormLayout(datas);
    rdbNosVencimentos = new QRadioButton(QStringLiteral("Quitar nos respectivos vencimentos"), datas);
    rdbNosVencimentos->setObjectName(QStringLiteral("rdbNosVencimentos"));
    rdbNosVencimentos->setChecked(true);
    datasLayout->addRow(rdbNosVencimentos);
    // Both radio buttons have the same parent box, which makes them exclusive; that is why the
    // rest of the code tests rdbDiaUnico alone.
    rdbDiaUnico = new QRadioButton(QStringLiteral("Quitar em:"), datas);
    rdbDiaUnico->setObjectName(QStringLiteral("rdbDiaUnico"));
    edtDataQuitacao = new QLineEdit(datas);
    edtDataQuitacao->setObjectName(QStringLiteral("edtDataQuitacao"));
    datasLayout->addRow(rdbDiaUnico, edtDataQuitacao);
    layout->addWidget(datas);
    auto *campos = new QFormLayout;
    chkContaDoDocumento = new QCheckBox(QStringLiteral("Usar esta conta corrente"), this);
    chkContaDoDocumento->setObjectName(QStringLiteral("chkContaDoDocumento"));
    edtConta = new QLineEdit(this);
    edtConta->setObjectName(QStringLiteral("edtConta"));
    campos->addRow(chkContaDoDocumento, edtConta);
    lblCodigo = new QLabel(Receber ? QStringLiteral("Recebido em") : QStringLiteral("Pago em"), this);
    edtCodCheque = new QLineEdit(this);
    edtCodCheque->setObjectName(QStringLiteral("edtCodCheque"));
    lblCodigo->setBuddy(edtCodCheque);
    campos->addRow(lblCodigo, edtCodCheque);
    cbxHistoricoParcela = new QCheckBox(QString::fromUtf8("Usar histórico da parcela como favorecido"), this);
    cbxHistoricoParcela->setObjectName(QStringLiteral("cbxHistoricoParcela"));
    cbxHistoricoParcela->setToolTip(QString::fromUtf8("Só marcar caso todos os documentos sejam parcelas onde o nome do favorecido "
                                                      "está preenchido no histórico."));
    // Pedido tests Receber again, so the hidden box can't influence a receivable.
    cbxHistoricoParcela->setVisible(!Receber);
    campos->addRow(cbxHistoricoParcela);
    cbxContabilizar = new QCheckBox(QStringLiteral("Contabilizar"), this);
    cbxContabilizar->setObjectName(QStringLiteral("cbxContabilizar"));
    campos->addRow(cbxContabilizar);
    layout->addLayout(campos);
    const TBotoesOKCancelar botoes = MontarLinhaOKCancelar(this, layout);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;

    // A switch toggles both buttons and so calls AtualizarControles twice, which does no harm
    // because it only derives states from the widgets.
    for (QRadioButton *r : {rdbNosVencimentos, rdbDiaUnico})
        connect(r, &QRadioButton::toggled, this, [this] { AtualizarControles(); });
    connect(chkContaDoDocumento, &QCheckBox::toggled, this, [this] { AtualizarControles(); });
    for (QLineEdit *e : {edtDataQuitacao, edtConta, edtCodCheque})
        connect(e, &QLineEdit::textChanged, this, [this] { AtualizarControles(); });
    connect(btnOK, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TQuitacaoAutomatica::btnOKClick"), [this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Rejected);
        reject();
    });

    try {
        db::Connection &empresa = ModuloDados->Empresa;
        Parametros = LerParametrosDaQuitacao(empresa);
        cbxContabilizar->setVisible(Parametros.Contabilizar());
        // When CtbIntegradaFin is "O" the box stays checked and locked. Without accounting it is
        // hidden and unchecked, and Pedido reads it as false.
        cbxContabilizar->setChecked(Parametros.Contabilizar());
        cbxContabilizar->setEnabled(Parametros.CtbIntegradaFin != u"O");
        if (Parametros.Contabilizar())
            EdicaoContabilizacao = new TEdicaoContabilizacao(this, 0);
        // The proposed date is the server's, not the workstation's, written in the format that
        // LerData reads back.
        edtDataQuitacao->setText(ModuloDados->ObterDataServidor().toString(QStringLiteral("dd/MM/yyyy")));
        if (LancamentoUnico) {
            // One entry has one date and one account.
            rdbDiaUnico->setChecked(true);
            // Checking the other button has already cleared this one; disabling it leaves the
            // operator no way back to due dates.
            rdbNosVencimentos->setEnabled(false);
            chkContaDoDocumento->setChecked(true);
            chkContaDoDocumento->setEnabled(false);
        }
        if (Parametros.LancamentoBancario()) {
            // The account the marked documents share, when they share one.
            int comum = 0;
            bool diferem = false;
            for (const TChaveQuitacao &c : Linhas) {
                db::Dataset d;
                d.setConnection(&empresa);
                const QString documento = c.Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
                // An instalment has to go through its parent document to find the account. For a
                // receivable, arg fills both places and gives DOCRECVC joined to DOCREC.
                d.setSql(c.Vencimento() ? QStringLiteral("select d.CODCONTA from %1VC v inner join %1 d on d.NUMINT = v.NUMINT where v.Id = :K").arg(documento)
                                        : QStringLiteral("select CODCONTA from %1 where NUMINT = :K").arg(documento));
                d.paramByName(QStringLiteral("K")).setValue(c.Chave);
                d.open();
                // A missing row, a blank account and text that is not a number all become 0, which
                // the comparison below ignores.
                const int conta = d.isEmpty() ? 0 : d.field(0).value().toString().trimmed().toInt();
                // Accounts 0, 12, 0, 12 leave comum at 12 and prefill it. Accounts 12, 15, 12 set
                // diferem at the second row, it stays set, and the field is left blank.
                if (conta > 0 && comum == 0)
                    comum = conta;
                else if (conta > 0 && conta != comum)
                    diferem = true;
            }
            if (comum > 0 && !diferem)
                edtConta->setText(QString::number(comum));
        } else {
            for (QWidget *w : std::initializer_list<QWidget *>{chkContaDoDocumento, edtConta, lblCodigo, edtCodCheque})
                w->setVisible(false);
            // Undoes the check made for a single entry: a checked box with a blank account would
            // keep OK disabled, with both fields out of sight.
            chkContaDoDocumento->setChecked(false);
        }
    } catch (const std::exception &e) {
        FalhouCriacao = true;
        MensagemErro(MensagemDaExcecao(e));
    }
    // Called directly so that the enabled states match the starting values even if the reading
    // failed or no signal fired.
    AtualizarControles();
}

// Only blank fields hold OK back. A date such as 99/99/9999 enables it and is refused later by
// LerData, when btnOKClick builds the request.
void TJanelaQuitacaoAutomatica::AtualizarControles()
{
    edtDataQuitacao->setEnabled(rdbDiaUnico->isChecked());
    // A child is not visible until its dialog is shown, so isVisible alone would skip this during
    // the constructor. isHidden is true there only after the explicit hide made when there are no
    // bank entries.
    if (chkContaDoDocumento->isVisible() || !chkContaDoDocumento->isHidden())
        edtConta->setEnabled(chkContaDoDocumento->isChecked());
    const bool semData = rdbDiaUnico->isChecked() && edtDataQuitacao->text().trimmed().isEmpty();
    const bool semConta = chkContaDoDocumento->isChecked() && edtConta->text().trimmed().isEmpty();
    const bool semDocumento = Parametros.LancarBco == u"O" && edtCodCheque->text().trimmed().isEmpty();
    btnOK->setEnabled(!semData && !semConta && !semDocumento);
}

// An unreadable date or a refused authorisation leaves by exception before accept, so the dialog
// stays open for another try.
void TJanelaQuitacaoAutomatica::btnOKClick()
{
    const TPedidoDeQuitacaoAutomatica pedido = Pedido(); // a date that does not read stops here
    // One date for all can be asked about once; rows on their own due dates are each checked.
    if (pedido.Contabilizar && pedido.DataUnica.isValid())
        AutorizadorContabil = PedirAutorizadorContabil(Parametros, pedido.DataUnica);
    ui::setModalResult(this, QDialog::Accepted);
    accept();
}

// Reads the widgets afresh and changes nothing. Between the call in btnOKClick and the one in
// Executar, AutorizadorContabil may have been filled, so only the later request carries the name.
TPedidoDeQuitacaoAutomatica TJanelaQuitacaoAutomatica::Pedido() const
{
    TPedidoDeQuitacaoAutomatica p;
    p.Linhas = Linhas;
    // DataUnica stays invalid when the rows keep their own due dates; btnOKClick relies on that to
    // tell the two modes apart.
    if (rdbDiaUnico->isChecked())
        p.DataUnica = LerData(edtDataQuitacao->text());
    // An unticked box sends 0 even if the field still shows the prefilled account.
    p.Conta = chkContaDoDocumento->isChecked() ? edtConta->text().trimmed().toInt() : 0;
    p.CodigoDocumentoBancario = edtCodCheque->text().trimmed().toUpper();
    p.LancamentoUnico = LancamentoUnico;
    p.HistoricoComoFavorecido = !Receber && cbxHistoricoParcela->isChecked();
    p.Contabilizar = cbxContabilizar->isChecked();
    p.AutorizadorContabil = AutorizadorContabil;
    p.Operador = ModuloDados->ObterNomeOperador();
    // The callback travels inside the request and could outlive the review window. QPointer
    // becomes null when that window is destroyed, and the callback then returns no lines instead
    // of touching a dead object.
    if (EdicaoContabilizacao)
        p.Revisao = [r = QPointer<TEdicaoContabilizacao>(EdicaoContabilizacao)](int tipo, db::Dataset &linha, int conta,
                                                                                 const ctb::TContabilizacao::TValoresDaRevisao &retido) {
            return r ? r->LinhasDaQuitacao(tipo, linha, conta, retido) : std::vector<TLinhaContabil>{};
        };
    return p;
}

// The request is built before the progress window opens, so an unreadable date raises with no row
// touched.
TResultadoAutomatico TJanelaQuitacaoAutomatica::Executar()
{
    const TPedidoDeQuitacaoAutomatica pedido = Pedido();
    // Each row's review collects into this: the rules' and templates' errors are shown once,
    // after the run, never from inside a row's transaction.
    TErrosDoLancamentoNaTela erros;
    const int total = int(pedido.Linhas.size());
    // Parented to the dialog's owner, since accept has already hidden this dialog by the time the
    // run starts.
    QProgressDialog evolucao(QStringLiteral("Quitando..."), QStringLiteral("Cancelar"), 0, total, parentWidget());
    evolucao.setObjectName(QStringLiteral("EvolucaoQuitacao"));
    evolucao.setWindowTitle(QStringLiteral("Quitação automática"));
    // Shown from the first row, so that a short run can be cancelled too.
    evolucao.setMinimumDuration(0);
    // With either of these left on, reaching the maximum would reset or close the window before
    // the closing title and text are set.
    evolucao.setAutoClose(false);
    evolucao.setAutoReset(false);
    evolucao.show();
    Evolucao = &evolucao;
    const TResultadoAutomatico r = QuitarAutomaticamente(ModuloDados->Empresa, pedido, [&](int i, int n) {
        evolucao.setValue(i);
        evolucao.setLabelText(QStringLiteral("Quitando parcela do documento %1...").arg(pedido.Linhas[size_t(i)].Chave));
        // Lets a click on Cancel arrive before this row is settled. wasCanceled is read last, so a
        // Cancel given here or by a receiver of Avancou still spares this row.
        QCoreApplication::processEvents();
        emit Avancou(i, n);
        return !evolucao.wasCanceled();
    });
    Evolucao = nullptr;
    // An error takes precedence over a cancellation when both are reported.
    evolucao.setWindowTitle(!r.Erro.isEmpty() ? QStringLiteral("Erro durante a quitação")
                            : r.Cancelado     ? QStringLiteral("Quitação interrompida")
                                              : QStringLiteral("Quitação concluída"));
    // The callback passes indexes from 0, so with three rows the bar stands at 2 during the last
    // one; this fills it, also after an early stop.
    evolucao.setValue(total);
    evolucao.setLabelText(Fase(r));
    // The error does not discard the result: the caller still gets the counts and total in r.
    if (!r.Erro.isEmpty())
        MensagemErro(r.Erro);
    return r;
}

// Zero takes the plural form too: "Foram quitados 0 documentos".
QString TJanelaQuitacaoAutomatica::Fase(const TResultadoAutomatico &r)
{
    return r.Quitados == 1 ? QStringLiteral("Foi quitado um documento") : QStringLiteral("Foram quitados %1 documentos").arg(r.Quitados);
}

// A total of 1234.5 with two bank entries reads "O valor total quitado é R$ 1.234,50. Foram
// gerados 2 lançamentos bancários." The sentence on entries appears only when the parameters
// provide for them.
QString TJanelaQuitacaoAutomatica::Relatorio(const TResultadoAutomatico &r) const
{
    QString texto = QStringLiteral("O valor total quitado é R$ ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(r.ValorTotal, 'f', 2)
                    + u'.';
    if (Parametros.LancamentoBancario())
        texto += r.Lancamentos == 0   ? QStringLiteral(" Não foi gerado nenhum lançamento bancário.")
                 : r.Lancamentos == 1 ? QStringLiteral(" Foi gerado um lançamento bancário.")
                                      : QStringLiteral(" Foram gerados %1 lançamentos bancários.").arg(r.Lancamentos);
    if (r.HouveNaoPendente)
        texto += QStringLiteral(" ATENÇÃO: Alguns dos documentos selecionados não foram quitados por não estarem mais pendentes");
    if (r.NaoAutorizados > 0)
        texto += QStringLiteral(" ATENÇÃO: %1 documento(s) não foram quitados por não estarem autorizados para pagamento").arg(r.NaoAutorizados);
    // Added last because it goes in front of everything built so far.
    if (r.Cancelado)
        texto = QStringLiteral("Quitação interrompida. ") + texto;
    return texto;
}
