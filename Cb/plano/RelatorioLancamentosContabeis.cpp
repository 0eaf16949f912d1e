/*
 * Lists journal entries by the date they were included or last changed, and prints them through a
 * shipped report model. The options window turns its controls into a `TOpcoesDaRelacao`; from it
 * one function builds the SQL and another runs it and formats each line as text. The preview
 * window copies those lines into a local dataset that the model reads. Totals per entry are
 * computed while the rows are read and travel as ordinary lines, so they rely on the ORDER BY
 * keeping an entry's rows together.
 */
#include "Cb/plano/RelatorioLancamentosContabeis.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>

namespace {

// Brazilian format whatever the machine's locale: 1234.5 prints as "1.234,50".
QString ValorDaRelacao(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// The columns of the listing's rows, in the order of the printed line; the layout that prints them
// is the model "RelatorioLancamentosContabeis" the program ships.
const char *const kColunasDaRelacao[] = {"Inclusao", "Data", "Numero", "Conta", "Historico", "Obs", "Debito", "Credito"};

} // namespace

namespace ctb {

QString ComandoDaRelacaoDeLancamentos(const TOpcoesDaRelacao &opcoes)
{
    // The inner join leaves out entries without lines, while the left joins keep a line whose
    // account, branch or register is not found. The account is joined by code and plan number,
    // since the same code may exist in several plans and would repeat the line. Any mark other
    // than 'D' puts the amount in the credit column.
    QString sql = QStringLiteral(
        "select LCBA2HDR.DataDeInclusao, LCBA2HDR.DataUltimaAlteracao, LCBA2HDR.NUMLCT, LCBA2HDR.Data, lcba2.A02_CODCTA, lcba1.a01_descta,\n"
        "  lcba2.A02_HISTOR, lcba2.A02_CODDOC, case when lcba2.A02_D_C = 'D' then lcba2.A02_VALOR else 0 end as [Débito],\n"
        "  case when lcba2.A02_D_C = 'D' then 0 else lcba2.A02_VALOR end as [Crédito], LCBA2HDR.Filial, filial.Descfil, lcba2.NUMCAD,\n"
        "  cadastro.nomecad as Nome, LCBA2HDR.Tipo\n"
        "from LCBA2HDR\n"
        "inner join lcba2 on lcba2.A02_NUMLCT = LCBA2HDR.NUMLCT\n"
        "left join lcba1 on lcba1.A01_CODCTA = lcba2.A02_CODCTA and lcba1.NUMPLC = lcba2.NUMPLC\n"
        "left join filial on filial.FILIAL = LCBA2HDR.Filial\n"
        "left join cadastro on cadastro.NUMCAD = lcba2.NUMCAD");
    const QString coluna = opcoes.Alteracao ? QStringLiteral("DataUltimaAlteracao") : QStringLiteral("DataDeInclusao");
    // Entries never changed have no date to list or sort by, and they stay out even when no period
    // is given.
    if (opcoes.Alteracao)
        sql += QStringLiteral(" WHERE LCBA2HDR.DataUltimaAlteracao IS NOT NULL");
    if (opcoes.Inicio.isValid() || opcoes.Fim.isValid()) {
        // The word already in the text decides between AND and WHERE; the search is
        // case-sensitive, so the fixed part of the statement must not contain "WHERE" in capitals.
        sql += sql.contains(QStringLiteral("WHERE")) ? QStringLiteral(" AND") : QStringLiteral(" WHERE");
        if (opcoes.Inicio.isValid())
            sql += QStringLiteral(" LCBA2HDR.") + coluna + QStringLiteral(">=:DATAINI");
        if (opcoes.Fim.isValid()) {
            if (opcoes.Inicio.isValid())
                sql += QStringLiteral(" AND");
            // The end is exclusive, matching the day added when the parameter is set.
            sql += QStringLiteral(" LCBA2HDR.") + coluna + QStringLiteral("<:DATAFIN");
        }
    }
    // the entry and its lines after the date, so an entry's group is never split by another of
    // the same moment
    return sql + QStringLiteral(" ORDER BY LCBA2HDR.") + coluna + QStringLiteral(", LCBA2HDR.NUMLCT, lcba2.ID");
}

std::vector<TLinhaDaRelacao> LinhasDaRelacaoDeLancamentos(db::Connection &conexao, const TOpcoesDaRelacao &opcoes)
{
    db::Dataset d;
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    const QString sql = ComandoDaRelacaoDeLancamentos(opcoes);
    d.setSql(sql);
    // A parameter exists only if its bound was written into the statement, so the text is
    // consulted before asking for it by name.
    if (sql.contains(QStringLiteral(":DATAINI")))
        d.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(opcoes.Inicio, QTime(0, 0)));
    // Midnight of the following day with "<" takes in the whole last day: an end of 31/01 becomes
    // 01/02 00:00, and an entry made at 23:59 on the 31st is still listed.
    if (sql.contains(QStringLiteral(":DATAFIN")))
        d.paramByName(QStringLiteral("DATAFIN")).setValue(QDateTime(opcoes.Fim.addDays(1), QTime(0, 0)));
    d.open();
    std::vector<TLinhaDaRelacao> linhas;
    const auto texto = [&d](const char *campo) {
        const db::Field &f = d.fieldByName(QString::fromUtf8(campo));
        return f.isNull() ? QString() : f.asString().trimmed();
    };
    const auto dia = [&d](const char *campo) {
        const db::Field &f = d.fieldByName(QString::fromUtf8(campo));
        return f.isNull() ? QString() : f.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    // Zero means that no entry has been read yet, which keeps a total from being printed before
    // the first entry or for an empty result.
    int atual = 0;
    double debitos = 0, creditos = 0;
    // Pushes a line with the first six columns blank and only the two sums filled. The sums are
    // cleared even when totals are off. An entry with a debit of 100 and credits of 60 and 40
    // gives three lines and then "100,00" and "100,00".
    const auto totalizar = [&] {
        if (opcoes.Totalizar && atual != 0)
            linhas.push_back({{}, {}, {}, {}, {}, {}, ValorDaRelacao(debitos), ValorDaRelacao(creditos)});
        debitos = creditos = 0;
    };
    for (d.first(); !d.eof(); d.next()) {
        const int numero = d.fieldByName(QStringLiteral("NUMLCT")).asInteger();
        // A change of number closes the previous entry, so this must run before the current row is
        // added to the sums.
        if (numero != atual) {
            totalizar();
            atual = numero;
        }
        const double debito = d.fieldByName(QString::fromUtf8("Débito")).asFloat();
        const double credito = d.fieldByName(QString::fromUtf8("Crédito")).asFloat();
        debitos += debito;
        creditos += credito;
        const QDate data = d.fieldByName(QStringLiteral("Data")).asDateTime().date();
        const QString historico = opcoes.DescricaoDaConta ? texto("a01_descta") + QStringLiteral(". ") + texto("A02_HISTOR") : texto("A02_HISTOR");
        // The values follow the field order of `TLinhaDaRelacao`. The account is formatted with
        // the entry's own date, not with the inclusion or change date that selects the rows.
        linhas.push_back({dia(opcoes.Alteracao ? "DataUltimaAlteracao" : "DataDeInclusao"), dia("Data"), QString::number(numero),
                          FormatarCodigo(texto("A02_CODCTA"), data).trimmed(), historico, texto("A02_CODDOC"), ValorDaRelacao(debito),
                          ValorDaRelacao(credito)});
    }
    // No later number comes to close the last entry, so it is totalled here.
    totalizar();
    return linhas;
}

} // namespace ctb

TRelatorioLancamentosContabeisVisualizacao::TRelatorioLancamentosContabeisVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioLancamentosContabeisVisualizacao"));
    setWindowTitle(QString::fromUtf8("Relatório de lançamentos contábeis"));
    Lancamentos.setLocal(true);
    // Every column is text, because the lines arrive already formatted.
    for (const char *campo : kColunasDaRelacao)
        Lancamentos.addField(QLatin1String(campo), db::FieldType::String, 400);
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    // Both names lead to the same dataset, so bands tied to either one read the same rows; the
    // earlier `frpCampos` is removed before its name is reused.
    Relatorio.addDataset(QStringLiteral("frpCampos"), Lancamentos);
    Relatorio.addDataset(QStringLiteral("frpLancamentos"), Lancamentos);
    CarregarModeloDoPrograma(QStringLiteral("RelatorioLancamentosContabeis"), Relatorio);
}

void TRelatorioLancamentosContabeisVisualizacao::Preencher(const std::vector<ctb::TLinhaDaRelacao> &linhas, bool alteracao)
{
    Lancamentos.close();
    Lancamentos.open();
    for (const ctb::TLinhaDaRelacao &l : linhas) {
        Lancamentos.append();
        // These eight values must stay in the order of `kColunasDaRelacao`, since the loop pairs
        // them by position.
        const QString valores[] = {l.Inclusao, l.Data, l.Numero, l.Conta, l.Historico, l.Obs, l.Debito, l.Credito};
        for (int i = 0; i < 8; ++i)
            Lancamentos.fieldByName(QLatin1String(kColunasDaRelacao[i])).setValue(valores[i]);
        Lancamentos.post();
    }
    // The column heading follows the chosen date. A model without this memo is simply left as it
    // is.
    if (auto *m = dynamic_cast<report::Memo *>(Relatorio.findObject(QStringLiteral("lblInclusao"))))
        m->setText(alteracao ? QString::fromUtf8("Alteração") : QString::fromUtf8("Inclusão"));
    // Appending leaves the cursor on the last line, so it goes back to the first for the reader.
    Lancamentos.first();
}

// The controls are built with their defaults and registered in `Memoria` before
// `RestaurarMemorias` runs, so remembered values replace the defaults. A control registered after
// that call would not be restored by it.
TRelatorioLancamentosContabeis::TRelatorioLancamentosContabeis(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioLancamentosContabeis"));
    setWindowTitle(QString::fromUtf8("Relatório de lançamentos contábeis"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDaRelacao"));
    auto *grade = new QGridLayout(painel);
    auto *base = new QGroupBox(QStringLiteral("Data base"), painel);
    base->setObjectName(QStringLiteral("rgpDataBase"));
    auto *lb = new QHBoxLayout(base);
    rbtInclusao = new QRadioButton(QString::fromUtf8("Inclusão"), base);
    rbtAlteracao = new QRadioButton(QString::fromUtf8("Alteração"), base);
    lb->addWidget(rbtInclusao);
    lb->addWidget(rbtAlteracao);
    rbtInclusao->setChecked(true);
    grade->addWidget(base, 0, 0, 1, 4);
    grade->addWidget(new QLabel(QString::fromUtf8("Período"), painel), 1, 0, 1, 4);
    const auto data = [&](const QString &nome, const QString &rotulo, int coluna) {
        auto *d = new TCampoDeData(painel);
        d->setObjectName(nome);
        // Qt shows this text in place of the date when the field holds its minimum, so a field
        // with no bound looks blank.
        d->setSpecialValueText(QStringLiteral(" "));
        d->setMinimumDate(QDate(1899, 12, 30));
        // the server's month, as the journal's window starts; the earliest date stands for no bound
        const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
        // The end of the name picks the default: with the server at 15/02/2024, "edtDataini"
        // starts at 01/02/2024 and "edtDatafin" at 29/02/2024. Renaming a field also changes the
        // key under which its date is remembered.
        d->setDate(nome.endsWith(QStringLiteral("fin")) ? QDate(hoje.year(), hoje.month(), hoje.daysInMonth())
                                                       : QDate(hoje.year(), hoje.month(), 1));
        auto *l = new QLabel(rotulo, painel);
        l->setBuddy(d);
        grade->addWidget(l, 2, coluna);
        grade->addWidget(d, 2, coluna + 1);
        // The date is kept as ISO text, independent of locale, and a remembered text that is not a
        // date leaves the default in place. The functions capture the pointer by value, because
        // the local variable is gone when they are called.
        Memoria.addText(nome + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
                d->setDate(dia);
        });
        return d;
    };
    edtDataini = data(QStringLiteral("edtDataini"), QStringLiteral("De:"), 0);
    edtDatafin = data(QStringLiteral("edtDatafin"), QString::fromUtf8("Até:"), 2);
    cbxTotalizar = new QCheckBox(QString::fromUtf8("Totalizar por lançamento"), painel);
    cbxTotalizar->setObjectName(QStringLiteral("cbxTotalizar"));
    cbxTotalizar->setChecked(true);
    grade->addWidget(cbxTotalizar, 3, 0, 1, 4);
    cbxDescConta = new QCheckBox(QString::fromUtf8("Incluir descrição da conta"), painel);
    cbxDescConta->setObjectName(QStringLiteral("cbxDescConta"));
    cbxDescConta->setChecked(true);
    grade->addWidget(cbxDescConta, 4, 0, 1, 4);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    // Stored as 1 for the change date and 0 for the inclusion date; any remembered value other
    // than 1 selects inclusion.
    Memoria.addInteger(QStringLiteral("rgpDataBase.ItemIndex"), [this] { return rbtAlteracao->isChecked() ? 1 : 0; },
                       [this](int v) { (v == 1 ? rbtAlteracao : rbtInclusao)->setChecked(true); });
    for (QCheckBox *c : {cbxTotalizar, cbxDescConta})
        Memoria.addBoolean(c->objectName() + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
    Inicializar();
    RestaurarMemorias();
    // the layout is the shipped model's: no order, no field list, no field panel on the model page
    for (QWidget *w : QList<QWidget *>{lblOrdem, clbCampos, pnlCampos})
        if (w)
            w->hide();
}

ctb::TOpcoesDaRelacao TRelatorioLancamentosContabeis::Opcoes() const
{
    // The minimum date becomes an invalid QDate, which the SQL builder takes as no bound on that
    // side.
    const auto dia = [](const QDateEdit *d) { return d->date() == d->minimumDate() ? QDate() : d->date(); };
    return {rbtAlteracao->isChecked(), dia(edtDataini), dia(edtDatafin), cbxTotalizar->isChecked(), cbxDescConta->isChecked()};
}

TVisualizacaoDeRelatorio *TRelatorioLancamentosContabeis::CriarTelaDeVisualizacao()
{
    return new TRelatorioLancamentosContabeisVisualizacao(ui::mainWindow());
}

void TRelatorioLancamentosContabeis::AbrirDataSets()
{
    auto *tela = qobject_cast<TRelatorioLancamentosContabeisVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    // Read once, so the lines and the column heading come from the same choice. With no preview
    // window of this type, or no data module, nothing is filled.
    const ctb::TOpcoesDaRelacao opcoes = Opcoes();
    tela->Preencher(ctb::LinhasDaRelacaoDeLancamentos(ModuloDados->Empresa, opcoes), opcoes.Alteracao);
}

QString TRelatorioLancamentosContabeis::DescricaoDasOpcoes()
{
    const ctb::TOpcoesDaRelacao opcoes = Opcoes();
    return TextoPeriodo(opcoes.Inicio, opcoes.Fim);
}

QString TRelatorioLancamentosContabeis::DescricaoDaOrdem()
{
    return QStringLiteral("Data base: ") + (rbtAlteracao->isChecked() ? QString::fromUtf8("Última alteração") : QString::fromUtf8("Inclusão"));
}

void AbrirRelatorioLancamentosContabeis(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioLancamentosContabeis(ui::mainWindow(), std::move(solicitante)));
}
