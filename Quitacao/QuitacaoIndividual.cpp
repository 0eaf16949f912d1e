/*
 * Settles one document or instalment: the dialog loads the pending row, takes the date, account,
 * amounts and withheld taxes, and posts the settlement in a single transaction.
 * RecalcularValorPago derives the amount paid and drops accounting lines reviewed over earlier
 * amounts, while Pedido gathers the fields and the dialog's state into a request. btnOkClick takes
 * that request through the confirmations, the limit check and the accounting authoriser before
 * ExecutarQuitacao writes it. LerData and PedirAutorizadorContabil are free functions because the
 * automatic settlement dialog uses them as well.
 */
#include "Quitacao/QuitacaoIndividual.h"

#include "Cb/EdicaoContabilizacao.h"
#include "Quitacao/PedeDadosTributosFederais.h"
#include "Cb/Lancamentos.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "platform/db/Field.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One fixed Brazilian locale, built on first use, so that amounts are read and shown alike
// whatever the system's locale is.
const QLocale &LocalDaJanela()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// 1234.5 becomes "1.234,50", a form that LerValor reads back.
QString MoedaDaJanela(double v)
{
    return LocalDaJanela().toString(v, 'f', 2);
}

}

// Blank text is 0 and not an error, so an untouched amount field adds nothing to the sum. Text
// that neither locale accepts raises EErro.
double LerValor(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // The Brazilian reading has to come first: "1.234" is then 1234. Text it refuses, such as
    // "12.5", where the point does not separate thousands, falls to the C locale and gives 12.5.
    double v = LocalDaJanela().toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        throw EErro(QStringLiteral("Valor inválido: %1").arg(t));
    return v;
}

// Asks for an authoriser when the date falls in a closed accounting period and returns the name.
// An empty result means that nothing had to be asked, while an operator who gives up raises
// EAbort, so callers need no test for refusal.
QString PedirAutorizadorContabil(const TParametrosDaQuitacao &parametros, const QDate &data)
{
    if (!parametros.Contabilizar() || !ModuloDados)
        return {};
    const QDate fechamento = DataDoFechamentoContabil(ModuloDados->Empresa);
    // The closing day itself is still closed: with a closing on the 31st, a settlement on the 31st
    // asks and one on the 1st of the next month does not. No valid closing date means no closed
    // period.
    if (!fechamento.isValid() || data > fechamento)
        return {};
    TPedeAutorizadorCtb pedido;
    pedido.PrepararFechamentoContabil(fechamento, data);
    if (ui::runModal(&pedido) != int(ui::ModalResult::Ok))
        throw EAbort();
    return pedido.NomeAutorizador;
}

// Blank text and days that do not exist, such as 31/02, raise EErro, so callers can count on a
// valid date.
QDate LerData(const QString &texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw EErro(QStringLiteral("Data inválida: %1").arg(texto.trimmed()));
    return d;
}

// A row that is missing or no longer pending counts as a failure like any database error: it is
// shown and FalhouCriacao is set, with nothing thrown to the caller, who has to test the flag
// before running the dialog.
TQuitacaoIndividual::TQuitacaoIndividual(QWidget *dono, const TChaveQuitacao &chave) : QDialog(dono), Chave(chave)
{
    setObjectName(QStringLiteral("QuitacaoIndividual"));
    setWindowTitle(QStringLiteral("Quitação"));
    auto *coluna = new QVBoxLayout(this);
    lblDocumento = new QLabel(this);
    lblDocumento->setObjectName(QStringLiteral("lblDocumento"));
    lblDocumento->setWordWrap(true);
    coluna->addWidget(lblDocumento);
    auto *campos = new QFormLayout;
    // Takes the pointer by reference so that it fills the member itself; the order of the calls is
    // the order on screen.
    const auto campo = [&](QLineEdit *&edt, const char *nome, const QString &rotulo) {
        edt = new QLineEdit(this);
        edt->setObjectName(QString::fromLatin1(nome));
        campos->addRow(rotulo, edt);
    };
    campo(edtDataPgto, "edtDataPgto", QStringLiteral("Data da quitação:"));
    campo(edtConta, "edtConta", QStringLiteral("Conta corrente:"));
    campo(edtCodDoc, "edtCodDoc", QStringLiteral("Documento bancário:"));
    campo(edtAcrescimo, "edtAcrescimo", QStringLiteral("Acréscimo:"));
    campo(edtDesconto, "edtDesconto", QStringLiteral("Desconto:"));
    campo(edtOutros, "edtOutros", QStringLiteral("Outros:"));
    campo(edtValorPago, "edtValorPago", QStringLiteral("Valor pago:"));
    // The amount is derived by RecalcularValorPago, so it can't be typed into and the Tab key
    // passes it by.
    edtValorPago->setReadOnly(true);
    edtValorPago->setFocusPolicy(Qt::NoFocus);
    coluna->addLayout(campos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = new QPushButton(QStringLiteral("Quitar"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnTF = new QPushButton(QStringLiteral("&Tributos Federais..."), this);
    btnTF->setObjectName(QStringLiteral("btnTF"));
    btnTF->setVisible(false);
    botoes->insertWidget(0, btnTF);
    btnContabilizacao = new QPushButton(QString::fromUtf8("&Contabilização..."), this);
    btnContabilizacao->setObjectName(QStringLiteral("btnContabilizacao"));
    btnContabilizacao->setVisible(false);
    // Position 0 puts this button before btnTF and before the stretch, so both stand at the left,
    // away from Quitar and Cancelar.
    botoes->insertWidget(0, btnContabilizacao);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    coluna->addLayout(botoes);

    for (QLineEdit *e : {edtAcrescimo, edtDesconto, edtOutros})
        connect(e, &QLineEdit::textChanged, this, [this] {
            // RecalcularValorPago raises on text that does not read. That is normal while typing,
            // so only EErro is absorbed, and without a message.
            try {
                RecalcularValorPago();
            } catch (const EErro &) {
                edtValorPago->clear(); // a half-typed amount shows no value until it reads
            }
        });
    // The handlers parse fields and query the database, and both can throw; an exception must not
    // travel through Qt's signal delivery, so each handler is wrapped.
    connect(btnOk, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TQuitacaoIndividual::btnOkClick"), [this] { btnOkClick(); }));
    connect(btnTF, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TQuitacaoIndividual::btnTFClick"), [this] { btnTFClick(); }));
    connect(btnContabilizacao, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TQuitacaoIndividual::btnContabilizacaoClick"), [this] { btnContabilizacaoClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Rejected);
        reject();
    });

    try {
        if (!ModuloDados)
            throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
        db::Connection &empresa = ModuloDados->Empresa;
        Parametros = LerParametrosDaQuitacao(empresa);
        const bool parcela = Chave.Vencimento();
        const QString documento = Chave.Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
        db::Dataset linha;
        linha.setConnection(&empresa);
        // Both forms return the same column names, so the code below need not tell them apart. For
        // an instalment the amount, due date and status are its own, while account, history and
        // type come from the parent document.
        linha.setSql(parcela ? QStringLiteral("select v.NUMINT, v.VALOR, v.DATAVENC, v.SITPGTO, d.CODCONTA, d.HISTORICO, d.Tipo from %1 v "
                                              "inner join %2 d on d.NUMINT = v.NUMINT where v.Id = :K")
                                   .arg(Chave.Tabela.toUpper(), documento)
                             : QStringLiteral("select NUMINT, VALOR, DATAVENC, SITPGTO, CODCONTA, HISTORICO, Tipo from %1 where NUMINT = :K").arg(documento));
        linha.paramByName(QStringLiteral("K")).setValue(Chave.Chave);
        linha.open();
        if (linha.isEmpty())
            throw EErro(QStringLiteral("%1 com número interno %2 não foi encontrado, favor refazer pesquisa")
                            .arg(parcela ? QStringLiteral("Vencimento do documento") : QStringLiteral("Documento"))
                            .arg(Chave.Chave));
        const QString situacao = linha.fieldByName(QStringLiteral("SITPGTO")).value().toString().trimmed().toUpper();
        // A blank status counts as pending, just like "P".
        if (!situacao.isEmpty() && situacao != u"P")
            throw EErro(QStringLiteral("Documento não está mais pendente, portanto não pode ser quitado, é recomendável executar nova pesquisa"));
        Valor = linha.fieldByName(QStringLiteral("VALOR")).value().toDouble();
        const QDate vencimento = linha.fieldByName(QStringLiteral("DATAVENC")).value().toDateTime().date();
        const int conta = linha.fieldByName(QStringLiteral("CODCONTA")).value().toString().trimmed().toInt();
        lblDocumento->setText(QStringLiteral("Número interno: %1 - %2 - Valor de R$ %3 com vencimento em %4")
                                  .arg(linha.fieldByName(QStringLiteral("NUMINT")).value().toInt())
                                  .arg(linha.fieldByName(QStringLiteral("HISTORICO")).value().toString().trimmed(), MoedaDaJanela(Valor),
                                       vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
        edtDataPgto->setText(ModuloDados->ObterDataServidor().toString(QStringLiteral("dd/MM/yyyy")));
        if (conta > 0)
            edtConta->setText(QString::number(conta));
        Retencao = TributosRetidosNaQuitacao(empresa, Chave);
        // This total is subtracted from the amount paid, so it has to be set before
        // RecalcularValorPago runs below. TratarTF decides only whether the button shows.
        ValorTF = Retencao.Total();
        TratarTF = TratarTributosFederais(empresa, Chave);
        btnTF->setVisible(TratarTF);
        // Blue when nothing is retained, red when something is.
        btnTF->setStyleSheet(ValorTF > 0.0000004 ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
        // The fields are disabled but not cleared: an account prefilled from the document still
        // goes into the request.
        if (!Parametros.LancamentoBancario())
            for (QLineEdit *e : {edtConta, edtCodDoc})
                e->setEnabled(false);
        if (Parametros.Contabilizar()) {
            // A 'Desconto' payable is the charge-back of a discounted receivable: it is reviewed
            // as one, with the history of the receivable the bank took back.
            const bool estorno = !Chave.Receber() && !parcela
                                 && linha.fieldByName(QStringLiteral("Tipo")).value().toString().trimmed().compare(u"Desconto", Qt::CaseInsensitive) == 0;
            // btnOkClick later looks for type 4 to treat a charge-back that nobody reviewed.
            EdicaoContabilizacao = new TEdicaoContabilizacao(this, estorno ? 4 : 0);
            btnContabilizacao->setVisible(true);
        }
        // Comes last because it needs Valor, ValorTF and the review window, whose entries it
        // clears.
        RecalcularValorPago();
    } catch (const std::exception &e) {
        FalhouCriacao = true;
        MensagemErro(MensagemDaExcecao(e));
    }
}

// Raises if the date or an amount does not read. The authorisers, the choice of a bank entry and
// the review callback are not set here; btnOkClick adds them to its own copy.
TPedidoDeQuitacao TQuitacaoIndividual::Pedido() const
{
    TPedidoDeQuitacao p;
    p.Linha = Chave;
    p.Data = LerData(edtDataPgto->text());
    p.ContaBancaria = edtConta->text().trimmed().toInt();
    p.CodigoDocumentoBancario = edtCodDoc->text().trimmed().toUpper();
    p.Acrescimo = LerValor(edtAcrescimo->text());
    p.Desconto = LerValor(edtDesconto->text());
    p.Outros = LerValor(edtOutros->text());
    p.Operador = ModuloDados ? ModuloDados->ObterNomeOperador() : QString();
    // Empty unless a review was accepted and no amount has changed since.
    p.LinhasContabeis = LinhasRevisadas;
    // This flag and DespesasInformadas tell figures confirmed in the tax dialog from those the
    // program worked out itself.
    p.RetencaoInformada = RetencaoInformada;
    p.Retencao = Retencao;
    p.DespesasInformadas = DespesasInformadas;
    p.DespesasDeRetencao = DespesasRetencao;
    return p;
}

// Opens the withheld taxes for editing: three amounts for a receivable, a list of expenses for a
// payable. Either way ValorTF becomes the new total and the amount paid follows. The checks before
// the dialog raise EErro to explain why there is nothing to edit.
void TQuitacaoIndividual::btnTFClick()
{
    if (!ModuloDados)
        return;
    db::Connection &empresa = ModuloDados->Empresa;
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Pads to 12 characters on the left, so "1.234,50" gets four spaces in front.
    const auto numero = [&brasil](double v) { return QStringLiteral("%1").arg(brasil.toString(v, 'f', 2), 12); };
    db::Dataset documento;
    documento.setConnection(&empresa);
    // The taxes are stored on the document, so an instalment reaches them through the join.
    documento.setSql(Chave.Vencimento() ? QStringLiteral("select d.NUMINT, d.CSLLRetida, d.COFINSRetida, d.PISRetido from %1 d inner join %1VC v on "
                                                         "v.NUMINT = d.NUMINT where v.Id = :K")
                                              .arg(Chave.Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"))
                                        : QStringLiteral("select NUMINT, CSLLRetida, COFINSRetida, PISRetido from %1 where NUMINT = :K")
                                              .arg(Chave.Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG")));
    documento.paramByName(QStringLiteral("K")).setValue(Chave.Chave);
    documento.open();
    if (documento.isEmpty())
        return;
    // Fields are taken by position: both selects must keep the order NUMINT, CSLL, COFINS, PIS.
    const TTributosRetidos doDocumento{documento.field(1).value().toDouble(), documento.field(2).value().toDouble(), documento.field(3).value().toDouble()};
    const QDate data = LerData(edtDataPgto->text());
    const TBaseDosTributos bases = BuscaBaseDocumento(empresa, Chave.Receber(), documento.field(0).value().toInt(), data);
    db::Dataset parametros;
    parametros.setConnection(&empresa);
    parametros.setSql(QStringLiteral("select IRRFMin, AbaterAdiantamentoTF from PARFN"));
    parametros.open();
    // Without a PARFN row the minimum is 0 and the advance is deducted. Only an explicit "N" turns
    // the deduction off; a blank value leaves it on.
    const double minimo = parametros.isEmpty() ? 0 : parametros.field(0).value().toDouble();
    const bool abater = parametros.isEmpty() || parametros.field(1).value().toString().trimmed().toUpper() != u"N";
    const double base = abater ? bases.MenosAdiantamento : bases.MaisAdiantamento;
    const auto positivo = [](double v) { return v > 0.0000004; };
    if (!positivo(doDocumento.CSLL) && !positivo(doDocumento.COFINS) && !positivo(doDocumento.PIS))
        throw EErro(QStringLiteral("Não há tributos federais a recolher. A base para apuração correspondente aos valores pagos neste mês, "
                                   "considerando este documento, é de R$ ")
                    + numero(base));
    // The whole document's taxes are compared here, not the amounts in Retencao that the dialog
    // edits. A total equal to the minimum goes on.
    if (doDocumento.Total() < minimo)
        throw EErro(QStringLiteral("O valor total dos tributos federais ( R$") + numero(doDocumento.Total()) + QStringLiteral(" ) é menor que o valor mínimo de R$")
                    + numero(minimo));
    // Until the operator changed them, the payables are those of the date now typed.
    if (!Chave.Receber() && !DespesasInformadas)
        DespesasRetencao = DespesasDeRetencao(empresa, Chave, data);
    TPedeDadosTributosFederais dialogo(this, Chave.Receber(), Retencao, base, DespesasRetencao);
    // Cancelling keeps the amounts and flags as they were, though for a payable the list just
    // loaded stays in DespesasRetencao.
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
        return;
    if (Chave.Receber()) {
        Retencao = dialogo.Valores();
        RetencaoInformada = true;
        ValorTF = Retencao.Total();
    } else {
        DespesasRetencao = dialogo.Despesas();
        DespesasInformadas = true;
        // Summed anew from the edited list, so expenses removed in the dialog stop counting: 30.00
        // and 6.50 give 36.50, whatever the total was before.
        ValorTF = 0;
        for (const TDespesaDeRetencao &d : DespesasRetencao)
            ValorTF += d.Valor;
    }
    // Also drops the accounting lines reviewed over the former tax amount.
    RecalcularValorPago();
}

// Shows the accounting entry before the settlement exists, by giving the review window a copy of
// the row filled in as if already settled. Accepted lines are kept in LinhasRevisadas and travel
// with the next request; cancelling leaves the earlier ones in place.
void TQuitacaoIndividual::btnContabilizacaoClick()
{
    if (!EdicaoContabilizacao || !ModuloDados)
        return;
    const TPedidoDeQuitacao pedido = Pedido();
    // When entries are already generated, the row and tax values given earlier are used again and
    // this preparation is skipped.
    if (!EdicaoContabilizacao->LancamentosGerados) {
        // The row read again and given, in memory only, what this settlement would write on it.
        static const QStringList tabelas{QStringLiteral("DOCPAG"), QStringLiteral("DOCREC"), QStringLiteral("DOCPAGVC"), QStringLiteral("DOCRECVC")};
        const QString tabela = Chave.Tabela.trimmed().toUpper();
        // A table name can't be bound as a parameter and has to go into the SQL text, so only
        // these four names are accepted.
        if (!tabelas.contains(tabela))
            throw EErro(QStringLiteral("Tabela de quitação desconhecida: %1").arg(Chave.Tabela));
        // The review window points at the dataset that LinhaEmRevisao owns. The pointer is cleared
        // before the next line destroys the old dataset, and it stays null if anything below
        // raises.
        EdicaoContabilizacao->DataSetQuitacao = nullptr;
        LinhaEmRevisao = std::make_unique<db::Dataset>(tabela);
        db::Dataset &r = *LinhaEmRevisao;
        r.setConnection(&ModuloDados->Empresa);
        // This mode keeps the edits local: post below ends the edit without writing to the table.
        // With a lock type that writes at once, merely looking at the entry would settle the
        // document.
        r.setLockType(db::LockType::BatchOptimistic);
        r.setSql(QStringLiteral("select * from %1 where %2 = :K").arg(tabela, Chave.Vencimento() ? QStringLiteral("Id") : QStringLiteral("NUMINT")));
        r.paramByName(QStringLiteral("K")).setValue(Chave.Chave);
        r.open();
        if (r.isEmpty())
            throw EErro(QStringLiteral("Documento com número interno %1 não foi encontrado, favor refazer pesquisa").arg(Chave.Chave));
        r.edit();
        // A column that the table does not have is skipped, so one list serves all four tables.
        const auto por = [&r](const char *coluna, const QVariant &valor) {
            if (db::Field *f = r.findField(QString::fromLatin1(coluna)))
                f->setValue(valor);
        };
        por("SITPGTO", QStringLiteral("Q"));
        por("DATAPGTO", pedido.Data.startOfDay());
        por("ACRESCIMO", pedido.Acrescimo);
        por("DESCONTO", pedido.Desconto);
        por("OUTROS", pedido.Outros);
        // With 1000.00 due, 20.00 added, 5.00 off and 46.50 withheld, this gives 968.50.
        // RecalcularValorPago and btnOkClick repeat the same sum, so a change to one has to reach
        // the others.
        por("VALORPAGO", ::Arredondar(Valor + pedido.Acrescimo - pedido.Desconto + pedido.Outros - ValorTF));
        // Without an account typed, the copy keeps the one stored in the row, while CodConta below
        // still receives 0.
        if (pedido.ContaBancaria > 0)
            por("CODCONTA", QString::number(pedido.ContaBancaria));
        r.post();
        // Set only after post, so the review reads the finished row.
        EdicaoContabilizacao->DataSetQuitacao = &r;
        EdicaoContabilizacao->CodConta = pedido.ContaBancaria;
        // the withheld taxes with their categories, as the save gives them to the engine, so
        // that the tax lines reviewed are those posted
        const ctb::TContabilizacao::TValoresDaRevisao retido = RetidoNaRevisao(ModuloDados->Empresa, pedido);
        EdicaoContabilizacao->ValorTF = retido.Tributos;
        EdicaoContabilizacao->ValorCSLL = retido.CSLL;
        EdicaoContabilizacao->ValorCOFINS = retido.COFINS;
        EdicaoContabilizacao->ValorPIS = retido.PIS;
        EdicaoContabilizacao->CategoriaTF = retido.CategoriaTributos;
        EdicaoContabilizacao->CategoriaCSLL = retido.CategoriaCSLL;
        EdicaoContabilizacao->CategoriaCOFINS = retido.CategoriaCOFINS;
        EdicaoContabilizacao->CategoriaPIS = retido.CategoriaPIS;
    }
    EdicaoContabilizacao->RefazerLctos();
    if (ui::runModal(EdicaoContabilizacao) == int(ui::ModalResult::Ok))
        LinhasRevisadas = EdicaoContabilizacao->Linhas();
}

// The reviewed lines are dropped before any field is read, so even an amount that does not read
// yet, and raises here, leaves no outdated lines behind.
void TQuitacaoIndividual::RecalcularValorPago()
{
    // Lines reviewed over other amounts no longer hold.
    LinhasRevisadas.clear();
    if (EdicaoContabilizacao)
        EdicaoContabilizacao->LimparLancamentos();
    const double pago = Valor + LerValor(edtAcrescimo->text()) - LerValor(edtDesconto->text()) + LerValor(edtOutros->text()) - ValorTF;
    edtValorPago->setText(MoedaDaJanela(pago));
}

// Every question is settled before the transaction opens. Each early return leaves the dialog open
// with nothing written, and the extra data goes into a local request, so a later click starts from
// the fields again.
void TQuitacaoIndividual::btnOkClick()
{
    TPedidoDeQuitacao pedido = Pedido();
    // Worked out from the parsed amounts rather than from edtValorPago, whose text is rounded to
    // two decimals.
    const double pago = Valor + pedido.Acrescimo - pedido.Desconto + pedido.Outros - ValorTF;
    if (ValorTF > 0.0000004
        && MensagemPergunta(QStringLiteral("Haverá retenção de tributos federais nesta quitação. Caso tenha alguma dúvida, pressione o botão "
                                           "'Tributos Federais...' e verifique as informações. Você confirma a quitação? "),
                            4 | 0x100)
               != 6)
        return;
    if (Parametros.LancamentoBancario()) {
        // With LancarBco "O", a missing account or a zero amount ends in an error. Otherwise the
        // operator may confirm, and the settlement goes ahead without a bank entry.
        const bool obrigatorio = Parametros.LancarBco == u"O";
        bool semLancamento = false;
        // Blank text and text that is not a number both arrive here as 0.
        if (pedido.ContaBancaria <= 0) {
            if (obrigatorio) {
                MensagemErro(QStringLiteral("A conta bancária movimentada deve ser informada"));
                return;
            }
            if (MensagemPergunta(QStringLiteral("A conta bancária movimentada não foi informada, portanto nenhum lançamento bancário será "
                                                "efetuado. Você confirma a quitação sem lançamento bancário?"),
                                 4 | 0x100)
                != 6)
                return;
            semLancamento = true;
        }
        // Skipped once the operator has accepted having no bank entry, so the same matter is not
        // asked twice. A negative amount is caught here too.
        if (!semLancamento && pago < 0.0000004) {
            if (obrigatorio) {
                MensagemErro(QStringLiteral("O valor pago deve ser maior que zero"));
                return;
            }
            if (MensagemPergunta(QStringLiteral("O valor pago é zero, portanto o lançamento bancário não será efetivado. Você confirma a quitação ?"),
                                 4 | 0x100)
                != 6)
                return;
            semLancamento = true;
        }
        // Set only when the parameters provide for bank entries; otherwise the request keeps its
        // default.
        pedido.GerarLancamentoBancario = !semLancamento;
    }
    // May write the authoriser's name into the request, so it has to come before the request is
    // executed.
    if (!VerificarLimiteAcrescimos(pedido))
        return;
    // If the operator gives up here, EAbort leaves the method before anything is written.
    pedido.AutorizadorContabil = PedirAutorizadorContabil(Parametros, pedido.Data);
    // A charge-back left unreviewed posts what its review would have shown: the receivable's
    // history, built unseen over the row as settled.
    if (EdicaoContabilizacao && EdicaoContabilizacao->TipoContabilizacao == 4 && pedido.LinhasContabeis.empty())
        pedido.Revisao = [this](int tipo, db::Dataset &linha, int conta, const ctb::TContabilizacao::TValoresDaRevisao &retido) {
            // A separate review window for each call leaves the dialog's own one untouched.
            // Capturing this is sound because ExecutarQuitacao finishes before btnOkClick returns.
            TEdicaoContabilizacao revisao(this, tipo);
            return revisao.LinhasDaQuitacao(tipo, linha, conta, retido);
        };
    TAmpulheta ampulheta;
    ExecutarQuitacao(pedido);
}

// True means the settlement may go on, either because the limit result asks for nobody or because
// an authoriser was named. False sends btnOkClick back to the open dialog.
bool TQuitacaoIndividual::VerificarLimiteAcrescimos(TPedidoDeQuitacao &pedido)
{
    const TAcrescimosNoLimite limite = AcrescimosDoPedido(ModuloDados->Empresa, pedido);
    if (limite != TAcrescimosNoLimite::ExigemAutorizador && limite != TAcrescimosNoLimite::SuperamOAutorizado)
        return true;
    TPedeAutorizadorAcrescimos autorizador(this);
    // A blank name counts as a refusal even when the window was accepted. What follows depends on
    // the limit: amounts above an earlier authorisation raise the error, and the other case just
    // returns false.
    if (ui::runModal(&autorizador) != int(ui::ModalResult::Ok) || autorizador.NomeAutorizador.trimmed().isEmpty()) {
        // without a new authoriser the amounts stand refused for the reason the row gives
        if (limite == TAcrescimosNoLimite::SuperamOAutorizado)
            throw EErro(QStringLiteral("Valor dos acréscimos/descontos supera o valor previamente autorizado"));
        return false;
    }
    pedido.AutorizadorAcrescimos = autorizador.NomeAutorizador.trimmed();
    return true;
}

// Closes the dialog either way: accepted after the commit, rejected after a failure. Another
// attempt therefore needs a new dialog, which reads the row and its status again.
void TQuitacaoIndividual::ExecutarQuitacao(const TPedidoDeQuitacao &pedido)
{
    // the rules' and templates' errors of the entry shown once, after the commit or rollback
    TErrosDoLancamentoNaTela erros;
    db::Connection &empresa = ModuloDados->Empresa;
    try {
        // The guard lives inside the try, so it is destroyed before the catch body runs and no
        // transaction waits while the operator reads the message.
        db::TransactionGuard transacao(empresa);
        QuitarDocumento(empresa, pedido);
        // Has to stay the last statement of the block, so that an exception from QuitarDocumento
        // passes it by and nothing is committed in part.
        transacao.commit();
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
        ui::setModalResult(this, QDialog::Rejected);
        reject();
        return;
    }
    ui::setModalResult(this, QDialog::Accepted);
    accept();
}
