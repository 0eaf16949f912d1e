/*
 * Turns a total into dated instalments, either from the inputs of the dialog or from an
 * operation's own list of days and percentages. DefinirDados loads the operation, Executar may let
 * the user correct the inputs, and CalcularParcelas then picks one of the two calculations and
 * replaces Parcelas. The calculations are free functions that take plain values, and business days
 * reach them only as callbacks. Both can set a contractual discount apart as an instalment with
 * Situacao "R", and both correct an ordinary instalment when the sum misses the total.
 */
#include "Sf/parcelas/CalculaVencimentos.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/ui/Modal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double tol = ToleranciaValor;

// Amounts at or below the tolerance count as absent, negative ones included, so both calculations
// ignore a negative discount.
bool Presente(double v) { return v > tol; }

// The document types live in the general database.
bool TipoDeDocumentoExiste(const QString &codigo)
{
    try {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Geral);
        d.setSql(QStringLiteral("select CODDOC from DOCUMENT where CODDOC = :CODDOC"));
        d.params()[0].setValue(codigo);
        d.open();
        return !d.isEmpty();
    } catch (const std::exception &) {
        // A failed query counts as an unknown code: DefinirDados goes on with no document chosen
        // instead of raising.
        return false;
    }
}

} // namespace

QDate AvancarVencimento(QDate &data, PeriodoEntreParcelas periodo, DiaDoVencimento dia, const AjusteDoDiaUtil &anterior,
                        const AjusteDoDiaUtil &proximo)
{
    switch (periodo) {
    case PeriodoEntreParcelas::Diario: data = data.addDays(1); break;
    // A fortnight is a flat 15 days, not half a month: from 1 March the dates are 16 March, 31
    // March and 15 April.
    case PeriodoEntreParcelas::Quinzenal: data = data.addDays(15); break;
    case PeriodoEntreParcelas::Anual:
        data = CriarDataValida(quint16(data.year() + 1), quint16(data.month()), quint16(data.day()));
        break;
    case PeriodoEntreParcelas::Mensal: {
        // December rolls into January of the next year. The cut day is written back to the running
        // date, so a schedule from 31 January goes to 28 February in a common year and then to 28
        // March.
        const int mes = data.month() == 12 ? 1 : data.month() + 1;
        const int ano = data.month() == 12 ? data.year() + 1 : data.year();
        data = CriarDataValida(quint16(ano), quint16(mes), quint16(data.day()));
        break;
    }
    }
    switch (dia) {
    // Only the returned date is shifted; data keeps the plain one for the next step. An empty
    // callback means no shift.
    case DiaDoVencimento::PrimeiroUtilPosterior: return proximo ? proximo(data) : data;
    case DiaDoVencimento::UltimoUtilAnterior: return anterior ? anterior(data) : data;
    case DiaDoVencimento::Fixo: break;
    }
    return data;
}

// N counts every line of the list: the entry and the discount take one place each, and R shares
// the rest among the places left. A total of 100 with a discount of 10, an entry of 30 and 4
// instalments gives R = (100 - 10 - 30) / 2 = 30, and the list 30, 10 "R", 30, 30.
std::vector<itmVcto> CalcularParcelasDaTela(const EntradasDosVencimentos &e, double total, double desconto, const QDate &base,
                                            const AjusteDoDiaUtil &anterior, const AjusteDoDiaUtil &proximo)
{
    std::vector<itmVcto> lista;
    if (total < tol)
        return lista;
    QDate d = base;
    const double T = total;
    const double D = Presente(desconto) ? Arredondar(desconto) : 0.0;
    const int N = e.Parcelas;
    // Each call moves d, so it is made once for each instalment that needs a new date. The entry
    // and the discount read d without moving it.
    const auto avancar = [&] { return AvancarVencimento(d, e.Periodo, e.Dia, anterior, proximo); };
    // The single instalment carries the whole total, with no discount split off, and it honours
    // PrimeiraQuitada even without an entry.
    const auto unica = [&] {
        itmVcto p;
        p.Valor = T;
        p.Quitada = e.PrimeiraQuitada;
        p.CodDoc = e.CodDoc;
        p.Vencimento = e.ComEntrada ? d : avancar();
        lista.push_back(p);
    };
    if (N <= 1) {
        unica();
        return lista;
    }
    double E = 0, R = 0;
    if (!e.ComEntrada) {
        // The discount uses up one of the N places: 100 less 10 in 4 instalments leaves three of
        // 30.
        R = Presente(D) ? Arredondar((T - D) / (N - 1)) : Arredondar(T / N);
    } else if (e.Entrada > 0) {
        if (Presente(D)) {
            E = Arredondar(std::min(e.Entrada, T - D));
            // With two instalments the entry and the discount take everything.
            R = N > 2 ? Arredondar((T - D - E) / (N - 2)) : 0.0;
        } else {
            // The entry is capped at the total. An entry of 150 on 100 becomes 100 and leaves R at
            // zero, and the loop then skips the remaining places.
            E = Arredondar(std::min(e.Entrada, T));
            R = Arredondar((T - E) / (N - 1));
        }
    } else {
        // An entry without an amount is an equal share due on the base date: 100 in 4 gives 25 at
        // once and three more of 25.
        R = Presente(D) ? Arredondar((T - D) / (N - 1)) : Arredondar(T / N);
        E = R;
    }
    double S = 0;
    for (int i = 0; i < N; ++i) {
        itmVcto p;
        if (i == 0 && Presente(E)) {
            p.Vencimento = d;
            p.Valor = E;
            p.Quitada = e.PrimeiraQuitada;
            p.CodDoc = e.CodDoc;
        } else if (i == 1 && Presente(D)) {
            // The discount takes the running date without a business-day shift: the base date
            // after an entry, otherwise the date the first instalment moved it to.
            p.Vencimento = d;
            p.Valor = D;
            p.Situacao = QStringLiteral("R");
        } else if (Presente(R)) {
            p.Vencimento = avancar();
            p.Valor = R;
            p.CodDoc = e.CodDoc;
        } else {
            continue;
        }
        S += p.Valor;
        lista.push_back(p);
    }
    if (lista.empty()) {
        // A total too small to divide is still due: one instalment of the whole.
        d = base;
        unica();
        return lista;
    }
    // The difference goes to the last instalment added; the renegotiated one is the discount
    // itself and keeps it.
    if (std::abs(T - S) > tol) {
        // The search runs backwards and can reach the entry itself. With a total of 100, a
        // discount of 10, an entry of 40 and 2 instalments, the loop adds 40 and 10, and the
        // missing 50 raises the entry to 90.
        auto alvo = std::find_if(lista.rbegin(), lista.rend(), [](const itmVcto &p) { return p.Situacao != u"R"; });
        itmVcto &ultima = alvo != lista.rend() ? *alvo : lista.back();
        ultima.Valor = Arredondar(ultima.Valor + T - S);
    }
    return lista;
}

// The percentages apply to the total less the discount, which comes back as an extra line: 200
// with a discount of 20 and terms of 50/50 gives 90, 90 and an "R" of 20.
std::vector<itmVcto> CalcularParcelasDoAcerto(const AcertoDaOperacao &a, double total, double desconto, const QDate &base)
{
    std::vector<itmVcto> lista;
    if (total < tol)
        return lista;
    const auto lista_de = [](QString t, bool decimais) {
        // The decimal commas must go before the slashes become commas, or the separators would
        // turn into points too: "33,5/66,5" becomes "33.5,66.5" and splits into two numbers.
        // Document codes skip this step, so a comma separates them as well.
        if (decimais)
            t.replace(QLatin1Char(','), QLatin1Char('.'));
        t.replace(QLatin1Char('/'), QLatin1Char(','));
        return t.split(QLatin1Char(','));
    };
    const QStringList dias = lista_de(a.Dias, true);
    const QStringList percentuais = lista_de(a.Percentuais, true);
    const QStringList documentos = lista_de(a.Documentos, false);
    const double D = Presente(desconto) ? Arredondar(desconto) : 0.0;
    const double T = Presente(D) ? total - D : total;
    double S = 0;
    QString codigo;
    // The list of days sets the number of instalments. Each needs a percentage at the same
    // position, and percentages beyond the last day are not read.
    for (int i = 0; i < dias.size(); ++i) {
        // A blank or missing code repeats the previous one: "A//B" over three instalments gives A,
        // A, B.
        if (i < documentos.size() && !documentos[i].trimmed().isEmpty())
            codigo = documentos[i].trimmed();
        bool ok = false;
        const int nDias = dias[i].trimmed().toInt(&ok);
        if (!ok)
            throw EErro(QStringLiteral("'%1' não é um número de dias válido").arg(dias[i].trimmed()));
        if (i >= percentuais.size())
            throw EErro(QStringLiteral("Falta o porcentual do vencimento de %1 dias").arg(nDias));
        const double percentual = percentuais[i].trimmed().toDouble(&ok);
        if (!ok)
            throw EErro(QStringLiteral("'%1' não é um porcentual válido").arg(percentuais[i].trimmed()));
        itmVcto p;
        p.CodDoc = codigo;
        p.Vencimento = base.addDays(nDias);
        // Only a first instalment due on the base date itself counts as paid.
        p.Quitada = i == 0 && nDias == 0;
        const double f = Arredondar(T * percentual * 0.01);
        // Percentages above 100 are cut at the total: 60/60/20 on 100 gives 60 and 40, and the
        // third entry is not read. S still takes the full 60, so it ends above T and the top-up
        // after the loop does not run.
        if (S + f > T + tol) {
            p.Valor = Arredondar(T - S);
            S += f;
            lista.push_back(p);
            break;
        }
        p.Valor = f;
        S += f;
        lista.push_back(p);
    }
    // Percentages below 100 leave the rest to the last instalment: 30/30 on 100 gives 30 and 70.
    if (!lista.empty() && S < T - tol)
        lista.back().Valor = Arredondar(lista.back().Valor + T - S);
    // Added after the top-up, which changes lista.back() and would otherwise alter the discount.
    if (Presente(D)) {
        itmVcto p;
        p.Vencimento = base;
        p.Valor = D;
        p.Quitada = true;
        p.Situacao = QStringLiteral("R");
        p.Historico = QStringLiteral("Parcela renegociada. Desconto contratual do cliente.");
        lista.push_back(p);
    }
    return lista;
}

TCalculaVencimentos::TCalculaVencimentos(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CalculaVencimentos"));
    setWindowTitle(QStringLiteral("Vencimentos"));
    setSizeGripEnabled(false);
    auto *layout = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    layout->addLayout(grade);
    const auto valor = [this](const char *nome) {
        auto *e = new QDoubleSpinBox(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDecimals(2);
        // The box accepts negative amounts; AtualizarBotaoOK answers them by disabling OK.
        e->setRange(-1e12, 1e12);
        e->setGroupSeparatorShown(true);
        return e;
    };
    edtValorLcto = valor("edtValorLcto");
    grade->addWidget(new QLabel(QStringLiteral("O valor total é"), this), 0, 0);
    grade->addWidget(edtValorLcto, 0, 1);
    edtNoParcelas = new QSpinBox(this);
    edtNoParcelas->setObjectName(QStringLiteral("edtNoParcelas"));
    edtNoParcelas->setRange(1, 999);
    edtNoParcelas->setValue(1);
    grade->addWidget(new QLabel(QStringLiteral("dividido em"), this), 1, 0);
    grade->addWidget(edtNoParcelas, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("parcelas."), this), 1, 2);
    chkComEntrada = new QCheckBox(QStringLiteral("A primeira parcela é a vista"), this);
    chkComEntrada->setObjectName(QStringLiteral("chkComEntrada"));
    chkComEntrada->setChecked(true);
    cbxPriquit = new QCheckBox(QStringLiteral("e já está quitada."), this);
    cbxPriquit->setObjectName(QStringLiteral("cbxPriquit"));
    grade->addWidget(chkComEntrada, 2, 0);
    grade->addWidget(cbxPriquit, 2, 1);
    cbxParciguais = new QCheckBox(QStringLiteral("Todas as parcelas são iguais,"), this);
    cbxParciguais->setObjectName(QStringLiteral("cbxParciguais"));
    cbxParciguais->setChecked(true);
    lblPercEntrada = new QLabel(QStringLiteral("caso não, o valor da 1ª é"), this);
    lblPercEntrada->setObjectName(QStringLiteral("lblPercEntrada"));
    edtEntrada = valor("edtEntrada");
    grade->addWidget(cbxParciguais, 3, 0);
    grade->addWidget(lblPercEntrada, 3, 1);
    grade->addWidget(edtEntrada, 3, 2);
    const auto radios = [this](QGroupBox *&caixa, QButtonGroup *&grupo, const char *nome, const QString &titulo,
                               const QStringList &itens, int padrao) {
        caixa = new QGroupBox(titulo, this);
        caixa->setObjectName(QString::fromLatin1(nome));
        grupo = new QButtonGroup(caixa);
        auto *v = new QVBoxLayout(caixa);
        for (int i = 0; i < itens.size(); ++i) {
            auto *r = new QRadioButton(itens[i], caixa);
            // The id is the position in the list, and Entradas and MostrarEntradas cast it to and
            // from the enums. The labels must therefore keep the order of PeriodoEntreParcelas and
            // DiaDoVencimento.
            grupo->addButton(r, i);
            v->addWidget(r);
        }
        grupo->button(padrao)->setChecked(true);
    };
    radios(rdgPeriodo, grpPeriodo, "rdgPeriodo", QStringLiteral("Período entre parcelas"),
           {QStringLiteral("Diário"), QStringLiteral("Quinzenal"), QStringLiteral("Mensal"), QStringLiteral("Anual")}, 2);
    radios(rdgDiaVencimento, grpDiaVencimento, "rdgDiaVencimento", QStringLiteral("Vencimentos"),
           {QStringLiteral("Primeiro dia útil posterior"), QStringLiteral("Último dia útil anterior"), QStringLiteral("Fixo")}, 0);
    auto *grupos = new QHBoxLayout;
    grupos->addWidget(rdgPeriodo);
    grupos->addWidget(rdgDiaVencimento);
    layout->addLayout(grupos);
    auto *doc = new QHBoxLayout;
    lblDocger = new QLabel(QStringLiteral("Documento a ser gerado"), this);
    lblDocger->setObjectName(QStringLiteral("lblDocger"));
    edtDocger = new QLineEdit(this);
    edtDocger->setObjectName(QStringLiteral("edtDocger"));
    edtDocger->setMaxLength(3);
    doc->addWidget(lblDocger);
    doc->addWidget(edtDocger);
    layout->addLayout(doc);
    const TBotoesOKCancelar botoes = MontarLinhaOKCancelar(this, layout);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtValorLcto, &QDoubleSpinBox::valueChanged, this, &TCalculaVencimentos::AtualizarBotaoOK);
    connect(edtEntrada, &QDoubleSpinBox::valueChanged, this, &TCalculaVencimentos::AtualizarBotaoOK);
    // textChanged fires for setText too, so MostrarEntradas updates DocumentoEscolhido just as
    // typing does.
    connect(edtDocger, &QLineEdit::textChanged, this, &TCalculaVencimentos::edtDocgerChange);
    setTabOrder(edtValorLcto, edtNoParcelas);
}

void TCalculaVencimentos::AtualizarBotaoOK()
{
    // A zero total is accepted; CalcularParcelas then leaves Parcelas empty.
    btnOK->setEnabled(edtValorLcto->value() >= -tol && edtEntrada->value() >= -tol);
}

void TCalculaVencimentos::edtDocgerChange() { DocumentoEscolhido = !edtDocger->text().trimmed().isEmpty(); }

EntradasDosVencimentos TCalculaVencimentos::Entradas() const
{
    EntradasDosVencimentos e;
    e.Parcelas = edtNoParcelas->value();
    e.ComEntrada = chkComEntrada->isChecked();
    e.PrimeiraQuitada = cbxPriquit->isChecked();
    e.Entrada = edtEntrada->value();
    // checkedId() is -1 when no button is checked; the clamp turns that into the first option.
    e.Periodo = static_cast<PeriodoEntreParcelas>(std::clamp(grpPeriodo->checkedId(), 0, 3));
    e.Dia = static_cast<DiaDoVencimento>(std::clamp(grpDiaVencimento->checkedId(), 0, 2));
    if (DocumentoEscolhido)
        e.CodDoc = edtDocger->text().trimmed();
    return e;
}

void TCalculaVencimentos::MostrarEntradas(const EntradasDosVencimentos &e)
{
    edtNoParcelas->setValue(e.Parcelas);
    chkComEntrada->setChecked(e.ComEntrada);
    cbxPriquit->setChecked(e.PrimeiraQuitada);
    edtEntrada->setValue(e.Entrada);
    grpPeriodo->button(int(e.Periodo))->setChecked(true);
    grpDiaVencimento->button(int(e.Dia))->setChecked(true);
    edtDocger->setText(e.CodDoc);
}

void TCalculaVencimentos::DefinirDados(const QString &operacao, const QDate &base, double total, bool interativo,
                                       double descontoContratual)
{
    DataBase = base;
    ValorTotal = total;
    edtValorLcto->setValue(total);
    Interativo = interativo;
    DescontoContratual = descontoContratual;
    // Cleared before the read, so an operation that is not found does not leave the previous one's
    // terms to CalcularParcelas. The new total and base date are kept even then.
    DiasAcerto.clear();
    PercAcerto.clear();
    DocGer.clear();
    // The operation is read now, not when the owner opened: a change made meanwhile counts.
    std::unique_ptr<db::Dataset> op;
    if (ModuloDados)
        op = sf::leitura::Consulta(QStringLiteral("select NUMPARCELA, PERCAVISTA, COMENTRADA, PARCIGUAIS, PRIQUIT, PERIODO, "
                                                  "DIAUTILVEN, DOCGERBS, DIASACERTO, PERCACERTO, DOCGER from OPERACAO "
                                                  "where OPERACAO = :OPERACAO"),
                                   {operacao});
    if (!op || op->isEmpty()) {
        AtualizarBotaoOK();
        return;
    }
    using sf::leitura::Numero;
    using sf::leitura::Texto;
    // Anything but "N" means yes, a blank field included.
    const auto sim = [&](const char *c) { return Texto(*op, c) != u"N"; };
    int n = int(Numero(*op, "NUMPARCELA"));
    // With this parameter the discount gets a place of its own, so 3 instalments become 4; without
    // it, the discount takes one of the operation's places.
    if (sf::leitura::Parametro("UsarParcelaRenegociadaDescontoContratual") == u"S" && Presente(descontoContratual))
        ++n;
    EntradasDosVencimentos e;
    e.Parcelas = std::max(1, n);
    // PERCAVISTA is a percentage of the total: 20 on 500 gives an entry of 100, and 0 makes the
    // entry an equal share.
    e.Entrada = Numero(*op, "PERCAVISTA") * total * 0.01;
    e.ComEntrada = sim("COMENTRADA");
    e.PrimeiraQuitada = sim("PRIQUIT");
    cbxParciguais->setChecked(sim("PARCIGUAIS"));
    const QString periodo = Texto(*op, "PERIODO");
    // Any other letter means monthly. For DIAUTILVEN below, any other letter means Fixo, although
    // the dialog itself starts on the first business day after.
    e.Periodo = periodo == u"D"   ? PeriodoEntreParcelas::Diario
                : periodo == u"Q" ? PeriodoEntreParcelas::Quinzenal
                : periodo == u"A" ? PeriodoEntreParcelas::Anual
                                  : PeriodoEntreParcelas::Mensal;
    const QString dia = Texto(*op, "DIAUTILVEN");
    e.Dia = dia == u"P" ? DiaDoVencimento::PrimeiroUtilPosterior
            : dia == u"A" ? DiaDoVencimento::UltimoUtilAnterior
                          : DiaDoVencimento::Fixo;
    const QString doc = Texto(*op, "DOCGERBS");
    DocumentoEscolhido = !doc.isEmpty() && TipoDeDocumentoExiste(doc);
    e.CodDoc = DocumentoEscolhido ? doc : QString();
    MostrarEntradas(e);
    DocumentoEscolhido = !e.CodDoc.isEmpty();
    DiasAcerto = Texto(*op, "DIASACERTO");
    PercAcerto = Texto(*op, "PERCACERTO");
    DocGer = Texto(*op, "DOCGER");
    AtualizarBotaoOK();
}

// Parcelas is not rebuilt here; the caller follows with CalcularParcelas. On acceptance the box's
// total replaces ValorTotal, and on cancel ValorTotal goes back into the box.
bool TCalculaVencimentos::Executar()
{
    edtValorLcto->setFocus();
    if (ui::runModal(this) == QDialog::Accepted) {
        ValorTotal = edtValorLcto->value();
        return true;
    }
    edtValorLcto->setValue(ValorTotal);
    return false;
}

void TCalculaVencimentos::CalcularParcelas()
{
    QDate d = DataBase;
    if (DataVazia(d))
        d = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    std::vector<itmVcto> nova;
    if (ValorTotal >= tol) {
        // The operation's terms count only in automatic mode; in interactive mode the dialog's
        // inputs decide. Blank terms must not get through, because splitting an empty text yields
        // one empty entry, which CalcularParcelasDoAcerto refuses as a number of days.
        if (!Interativo && !DiasAcerto.trimmed().isEmpty()) {
            nova = CalcularParcelasDoAcerto({DiasAcerto, PercAcerto, DocGer}, ValorTotal, DescontoContratual, d);
        } else {
            const auto anterior = [](const QDate &x) { return ModuloDados ? ModuloDados->ObterDiaUtilAnterior(x) : x; };
            const auto proximo = [](const QDate &x) { return ModuloDados ? ModuloDados->ObterProximoDiaUtil(x) : x; };
            nova = CalcularParcelasDaTela(Entradas(), ValorTotal, DescontoContratual, d, anterior, proximo);
        }
    }
    // A total below the tolerance arrives here with an empty list, which still replaces the old
    // one.
    Parcelas = std::move(nova);
}
