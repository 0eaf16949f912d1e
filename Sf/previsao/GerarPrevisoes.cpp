/*
 * Turns one standard entry into monthly forecasts and holds the dialog that collects the options
 * for it. The dialog's Gerar passes Opcoes() to sf::GerarPrevisoes, which goes over the months
 * twice: the first pass only reads and asks, marking the months to write, and the second deletes
 * and inserts inside one transaction. Both passes take their dates from VencimentoDoMes, so they
 * agree on which month is meant. The issue date keeps the nominal day and ties a forecast to its
 * month, while the due date may move away from it.
 */
#include "Sf/previsao/GerarPrevisoes.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Registro.h"
#include "platform/settings/Storage.h"
#include "Repositorio/forms/dialogos/Confirmacao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "Repositorio/core/Mensagens.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace sf {

// Counts from the first of the initial month, so the day held in `inicial` has no influence. With
// inicial 31/01/2024 and dia 31, k = 1 gives 29/02/2024 and k = 2 gives 31/03/2024: the cut made
// for February is not carried into March.
QDate VencimentoDoMes(const OpcoesDaGeracao &o, int k)
{
    const QDate primeiro = SomarMeses(QDate(o.inicial.year(), o.inicial.month(), 1), k);
    if (o.ultimoDia)
        return UltimoDiaDoMes(primeiro);
    // a day the month lacks is its last day, whichever month the run starts in
    return QDate(primeiro.year(), primeiro.month(), qBound(1, o.dia, primeiro.daysInMonth()));
}

namespace {

struct LinhaDoPadrao {
    QVariant centro, categoria, valor;
};

// Runs one statement on the caller's connection, and so inside the transaction open there.
void Executar(db::Connection &c, const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> parametros)
{
    db::Dataset q;
    q.setConnection(&c);
    q.setSql(sql);
    for (const auto &[nome, valor] : parametros)
        q.paramByName(QString::fromLatin1(nome)).setValue(valor);
    q.execSQL();
}

bool Positivo(const QVariant &v) { return !v.isNull() && v.toDouble() > 0; }

} // namespace

bool GerarPrevisoes(db::Connection &conexao, bool receber, int padrao, const OpcoesDaGeracao &o, const PerguntaDeSubstituicao &perguntar,
                    QStringList *mantidos)
{
    const QString tabela = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    const QString pessoa = receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR");
    // The final date is compared with the first of the initial month, so 20/03 to 05/03 of one
    // year still counts as a month and is not taken for a reversed range. A final date in an
    // earlier month gives 0 and both loops are skipped. The + 1 makes the last month part of the
    // run.
    const int meses = o.final < QDate(o.inicial.year(), o.inicial.month(), 1) ? 0 : DiferencaEmMeses(o.inicial, o.final) + 1;
    // A month's forecasts are those issued in it: a due date moved to the next business day may
    // fall in the next month, whose run must not take them for its own.
    const QString condicao = QString::fromUtf8("NUMLCT=:PADRAO and Tipo='Previsão' and DATAEMI>=:DE and DATAEMI<:ATE");
    // Both count statements embed `condicao`, so the same three parameters fit either of them.
    const auto contar = [&](const QString &sql, const QDateTime &de, const QDateTime &ate) {
        db::Dataset q;
        q.setConnection(&conexao);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(sql);
        q.paramByName(QStringLiteral("PADRAO")).setValue(padrao);
        q.paramByName(QStringLiteral("DE")).setValue(de);
        q.paramByName(QStringLiteral("ATE")).setValue(ate);
        q.open();
        return q.field(0).asInteger();
    };
    const QString existentes = QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao);
    // a forecast a document realised stays: replacing it would leave the document naming nothing
    const QString realizadas = QStringLiteral("select count(*) from REALIZACOES where FLUXO='%1' and NUMPREV in (select NUMINT from %2 where %3)")
                                   .arg(receber ? QStringLiteral("+") : QStringLiteral("-"))
                                   .arg(tabela, condicao);
    // A half-open interval that matches the >= and < of `condicao`: for 29/02/2024 it runs from
    // 01/02/2024 00:00 up to, but not including, 01/03/2024 00:00.
    const auto periodo = [](const QDate &nominal) {
        return std::pair{PrimeiroDiaDoMes(nominal).startOfDay(), PrimeiroDiaDoMes(SomarMeses(PrimeiroDiaDoMes(nominal), 1)).startOfDay()};
    };

    // Every question before the transaction, so no answer is awaited while it holds the rows.
    std::vector<bool> gerar(size_t(std::max(meses, 0)), true);
    // Kept across the months: once it is YesToAll no further question is asked, so nothing
    // overwrites it.
    ui::ModalResult resposta = ui::ModalResult::Yes;
    for (int k = 0; k < meses; ++k) {
        const QDate nominal = VencimentoDoMes(o, k);
        const auto [de, ate] = periodo(nominal);
        if (contar(existentes, de, ate) == 0)
            continue;
        // Tested before the YesToAll shortcut, so a general yes does not reach a month with a
        // realised forecast.
        if (contar(realizadas, de, ate) > 0) {
            gerar[size_t(k)] = false;
            if (mantidos)
                *mantidos << QStringLiteral("%1/%2").arg(nominal.month()).arg(nominal.year());
            continue;
        }
        if (resposta == ui::ModalResult::YesToAll)
            continue;
        resposta = perguntar(QString::fromUtf8("Já existe previsão para este lançamento padrão no mês %1/%2. Substituir ?")
                                 .arg(nominal.month())
                                 .arg(nominal.year()));
        // Leaves before the transaction starts. `mantidos` may already name some months by then,
        // so a caller should read it only after a true result.
        if (resposta == ui::ModalResult::Cancel)
            return false;
        if (resposta == ui::ModalResult::No)
            gerar[size_t(k)] = false;
    }

    // One transaction covers the whole range: an exception in the third month also undoes the
    // deletes and inserts of the first two.
    db::TransactionGuard transacao(conexao);
    db::Dataset cabecalho;
    cabecalho.setConnection(&conexao);
    cabecalho.setLockType(db::LockType::ReadOnly);
    cabecalho.setSql(QStringLiteral("select * from %1 where NUMINT=:N").arg(tabela));
    cabecalho.paramByName(QStringLiteral("N")).setValue(padrao);
    cabecalho.open();
    if (cabecalho.isEmpty())
        throw EErro(QString::fromUtf8("Lançamento padrão para gerar as previsões não está definido"));
    // The rows are copied out and their dataset closed before the writing starts, and the same
    // copy serves each month.
    std::vector<LinhaDoPadrao> linhas;
    {
        db::Dataset cc;
        cc.setConnection(&conexao);
        cc.setLockType(db::LockType::ReadOnly);
        cc.setSql(QStringLiteral("select CONTACC, CONTAEV, VALOR from %1CC where NUMDOC=:N order by id").arg(tabela));
        cc.paramByName(QStringLiteral("N")).setValue(padrao);
        cc.open();
        for (cc.first(); !cc.eof(); cc.next())
            linhas.push_back({cc.field(0).value(), cc.field(1).value(), cc.field(2).value()});
    }
    const auto campo = [&](const char *nome) { return cabecalho.fieldByName(QString::fromLatin1(nome)).value(); };

    for (int k = 0; k < meses; ++k) {
        if (!gerar[size_t(k)])
            continue;
        const QDate nominal = VencimentoDoMes(o, k);
        const auto [de, ate] = periodo(nominal);
        // realised by another workstation since the question: the run stops, nothing written
        if (contar(realizadas, de, ate) > 0)
            throw EErro(QString::fromUtf8("A previsão deste lançamento padrão no mês %1/%2 foi realizada por um documento e não pode ser substituída")
                            .arg(nominal.month())
                            .arg(nominal.year()));
        // The detail rows go before the header rows, because the subselect finds them through the
        // headers that the next statement deletes.
        for (const char *detalhe : {"CC", "EV"})
            Executar(conexao,
                     QStringLiteral("delete from %1%2 where NUMDOC in (select NUMINT from %1 where %3)").arg(tabela, QLatin1String(detalhe), condicao),
                     {{"PADRAO", padrao}, {"DE", de}, {"ATE", ate}});
        Executar(conexao, QStringLiteral("delete from %1 where %2").arg(tabela, condicao), {{"PADRAO", padrao}, {"DE", de}, {"ATE", ate}});

        // Only DATAVENC takes the moved date; DATAEMI stays nominal. A nominal 31/03/2024, a
        // Sunday, is due in April when moved forward, yet a later run still finds it under March.
        // Without ModuloDados the nominal date is used for both.
        QDate vencimento = nominal;
        if (o.diasUteis && ModuloDados)
            vencimento = o.diaUtilAnterior ? ModuloDados->ObterDiaUtilAnterior(nominal) : ModuloDados->ObterProximoDiaUtil(nominal);
        for (const LinhaDoPadrao &l : linhas) {
            // The condition NUMINT=-1 is there to open the table without rows, just to have its
            // columns for the append.
            db::Dataset previsao;
            previsao.setConnection(&conexao);
            previsao.setSql(QStringLiteral("select * from %1 where NUMINT=-1").arg(tabela));
            previsao.open();
            previsao.append();
            const auto gravar = [&](const char *nome, const QVariant &valor) { previsao.fieldByName(QString::fromLatin1(nome)).setValue(valor); };
            gravar("Tipo", QString::fromUtf8("Previsão"));
            gravar("DATAVENC", vencimento.startOfDay());
            gravar("DATAEMI", nominal.startOfDay());
            if (Positivo(campo("NUMDOC")))
                gravar("NUMDOC", campo("NUMDOC"));
            // This is the link that `condicao` searches for; without it a later run would not find
            // the forecast and would add a second one beside it.
            gravar("NUMLCT", padrao);
            for (const char *c : {"CODDOC", "SERDOC", "FILIAL", "LOCAL", "CODCONTA", "HISTORICO", "OBSERVACAO"})
                gravar(c, campo(c));
            for (const char *c : {"VALOR", "VALORLCTO", "VALPREV"})
                gravar(c, l.valor);
            gravar("SITPGTO", QStringLiteral("P"));
            if (const QVariant p = cabecalho.fieldByName(pessoa).value(); Positivo(p))
                previsao.fieldByName(pessoa).setValue(p);
            if (!campo("TOLPREV").isNull())
                gravar("TOLPREV", campo("TOLPREV"));
            previsao.post();
            // The header's key is needed for the two detail rows. When the connection reports no
            // identity of 1 or more, the key is read from the posted row.
            int numero = previsao.lastIdentity().toInt();
            if (numero < 1)
                numero = previsao.fieldByName(QStringLiteral("NUMINT")).value().toInt();
            // One EV row and one CC row per header, both with the full amount. The assembly window
            // refuses forecasts with more than one of either, so these can be changed there.
            Executar(conexao, QStringLiteral("insert into %1EV (NUMDOC, CONTAEV, VALOR, VALPREV) values (:N, :EV, :V, :V)").arg(tabela),
                     {{"N", numero}, {"EV", l.categoria}, {"V", l.valor}});
            Executar(conexao,
                     QStringLiteral("insert into %1CC (NUMDOC, CONTACC, CONTAEV, VALOR, VALPREV) values (:N, :CC, :EV, :V, :V)").arg(tabela),
                     {{"N", numero}, {"CC", l.centro}, {"EV", l.categoria}, {"V", l.valor}});
        }
    }
    transacao.commit();
    return true;
}

} // namespace sf

namespace {
const QString kChaveDasOpcoes = QStringLiteral("GerarPrevisoesDePadrao");
const QString kRaizDasOpcoes = QStringLiteral("Software\\QVR\\Geral");
}

// `valor` is only displayed: the amounts generated come from the cost-centre rows of the standard.
TGerarPrevisoesDePadrao::TGerarPrevisoesDePadrao(QWidget *dono, bool receber, int padrao, double valor)
    : QDialog(dono), receber_(receber), padrao_(padrao)
{
    setObjectName(QStringLiteral("GerarPrevisoesDePadrao"));
    setWindowTitle(QString::fromUtf8("Gerar previsões"));
    auto *layout = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    // The editor shows month and year, but its date still carries today's day; VencimentoDoMes
    // disregards that day.
    const auto mes = [&](const char *nome) {
        auto *d = new QDateEdit(hoje, this);
        d->setObjectName(QString::fromLatin1(nome));
        d->setDisplayFormat(QStringLiteral("MMMM/yyyy"));
        return d;
    };
    edtMesInicial = mes("edtMesInicial");
    edtMesFinal = mes("edtMesFinal");
    edtDia = new QSpinBox(this);
    edtDia->setObjectName(QStringLiteral("edtDia"));
    edtDia->setRange(1, 31);
    edtDia->setValue(1);
    cbxUltimoDia = new QCheckBox(QString::fromUtf8("Último dia do mês"), this);
    cbxUltimoDia->setObjectName(QStringLiteral("cbxUltimoDia"));
    cbxDiasUteis = new QCheckBox(QString::fromUtf8("Vencimentos apenas em dias ú&teis"), this);
    cbxDiasUteis->setObjectName(QStringLiteral("cbxDiasUteis"));
    cbxDiasUteis->setChecked(true);
    cbxDiaUtilAnterior = new QCheckBox(QString::fromUtf8("Vence no dia útil anterior"), this);
    cbxDiaUtilAnterior->setObjectName(QStringLiteral("cbxDiaUtilAnterior"));
    edtValor = new QLabel(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2), this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    int linha = 0;
    const auto rotulo = [&](const QString &texto, QWidget *w) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(w);
        grade->addWidget(l, linha, 0);
        grade->addWidget(w, linha++, 1);
    };
    rotulo(QString::fromUtf8("Mês Inicial"), edtMesInicial);
    rotulo(QString::fromUtf8("Mês Final"), edtMesFinal);
    rotulo(QStringLiteral("Dia do vencimento"), edtDia);
    grade->addWidget(cbxUltimoDia, linha++, 1);
    grade->addWidget(cbxDiasUteis, linha++, 1);
    grade->addWidget(cbxDiaUtilAnterior, linha++, 1);
    rotulo(QStringLiteral("Valor"), edtValor);
    layout->addLayout(grade);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnGerar = new QPushButton(QStringLiteral("Gerar"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnGerar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnGerar);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);

    // Only stores the options and closes with Yes. The generation itself is the separate call to
    // Gerar(), for which the controls still hold the choices.
    connect(btnGerar, &QPushButton::clicked, this, [this] {
        GravarOpcoes();
        done(int(ui::ModalResult::Yes));
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbxUltimoDia, &QCheckBox::toggled, this, &TGerarPrevisoesDePadrao::AtualizarControles);
    connect(cbxDiasUteis, &QCheckBox::toggled, this, &TGerarPrevisoesDePadrao::AtualizarControles);
    LerOpcoes();
    // Called explicitly because toggled fires only on a change: when the stored options equal the
    // defaults, no signal would set the enabled states.
    AtualizarControles();
    edtMesInicial->setFocus();
}

TGerarPrevisoesDePadrao::~TGerarPrevisoesDePadrao() = default;

// A disabled cbxDiaUtilAnterior keeps its check mark, so turning business days off and on again
// restores the choice; Opcoes() masks it in the meantime.
void TGerarPrevisoesDePadrao::AtualizarControles()
{
    cbxDiaUtilAnterior->setEnabled(cbxDiasUteis->isChecked());
    edtDia->setEnabled(!cbxUltimoDia->isChecked());
}

// The options per user under the report windows' root, one key for the dialog.
void TGerarPrevisoesDePadrao::LerOpcoes()
{
    const settings::RegistryStorage r(kRaizDasOpcoes);
    const auto nome = [](const char *valor) { return settings::Storage::concatPaths(kChaveDasOpcoes, QString::fromLatin1(valor)); };
    // nothing stored yet: the defaults stay
    if (r.readString(nome("Gravado")) != u"S")
        return;
    cbxDiasUteis->setChecked(r.readBoolean(nome("DiasUteis")));
    cbxDiaUtilAnterior->setChecked(r.readBoolean(nome("DiaUtilAnterior")));
    cbxUltimoDia->setChecked(r.readBoolean(nome("UltimoDia")));
    // Absent gives 1, and a stored value outside the range is pulled in: 0 becomes 1 and 40
    // becomes 31.
    edtDia->setValue(qBound(1, r.readInteger(nome("Dia"), 1), 31));
}

// The two months are not stored, so the dialog opens on the current month each time.
void TGerarPrevisoesDePadrao::GravarOpcoes()
{
    settings::RegistryStorage r(kRaizDasOpcoes);
    const auto nome = [](const char *valor) { return settings::Storage::concatPaths(kChaveDasOpcoes, QString::fromLatin1(valor)); };
    r.writeBoolean(nome("DiasUteis"), cbxDiasUteis->isChecked());
    r.writeBoolean(nome("DiaUtilAnterior"), cbxDiaUtilAnterior->isChecked());
    r.writeBoolean(nome("UltimoDia"), cbxUltimoDia->isChecked());
    r.writeInteger(nome("Dia"), edtDia->value());
    // The marker LerOpcoes looks for, written after the values: on a first save it does not appear
    // ahead of the options it vouches for.
    r.writeString(nome("Gravado"), QStringLiteral("S"));
    r.flush();
}

sf::OpcoesDaGeracao TGerarPrevisoesDePadrao::Opcoes() const
{
    sf::OpcoesDaGeracao o;
    o.inicial = edtMesInicial->date();
    o.final = edtMesFinal->date();
    o.dia = edtDia->value();
    o.ultimoDia = cbxUltimoDia->isChecked();
    o.diasUteis = cbxDiasUteis->isChecked();
    o.diaUtilAnterior = o.diasUteis && cbxDiaUtilAnterior->isChecked();
    return o;
}

// Needs ModuloDados, whose Empresa connection carries the run. The answers travel back to
// sf::GerarPrevisoes as return values of the lambda, which is called before the transaction
// begins.
bool TGerarPrevisoesDePadrao::Gerar()
{
    TAmpulheta ampulheta;
    try {
        QStringList mantidos;
        const bool gerou = sf::GerarPrevisoes(
            ModuloDados->Empresa, receber_, padrao_, Opcoes(),
            [this](const QString &pergunta) {
                TConfirmacao confirmacao(this);
                confirmacao.DefinirMensagem(pergunta);
                resposta_ = ui::ModalResult(ui::runModal(&confirmacao));
                return resposta_;
            },
            &mantidos);
        // The months kept are reported only once the run has committed; after a Cancel the list
        // may be partly filled and is dropped.
        if (gerou && !mantidos.isEmpty())
            MensagemAdvertencia(QString::fromUtf8("As previsões já realizadas por documentos não foram substituídas: ") + mantidos.join(QStringLiteral(", ")));
        return gerou;
    } catch (const EAbort &) {
        // An abort ends the run silently; this handler stands first so that the general one below
        // does not display it.
        return false;
    } catch (const std::exception &x) {
        MostrarExcecaoNucleo(this, x, QStringLiteral("TGerarPrevisoesDePadrao::Gerar"));
        return false;
    }
}
