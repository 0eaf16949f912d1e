/*
 * Builds the ICMS and IPI additional-data windows from one description per tax, so both registers
 * share the same two window classes. A description names the table, the list columns and the
 * ordered captions and columns of the edit form. The list window searches periods by starting date
 * and hands the description to a modal edit window, which lays out its controls from it. Changing
 * a row passes its branch and two dates as the key of the edit query. After the edit window
 * closes, an open list is read again, so it shows what was saved. The descriptions live for the
 * whole run, which the list window relies on because it keeps only a reference.
 */
#include "Sf/registros/DadosAdicionais.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using Campos = std::vector<std::pair<QString, QString>>;

// The empty column marks the pair as a heading: the edit window tests coluna.isEmpty() and draws a
// bold label instead of an input. Captions come in as UTF-8 because of their accents.
void Grupo(Campos &c, const char *titulo) { c.emplace_back(QString::fromUtf8(titulo), QString()); }
// The column must not be empty here, or the row would be drawn as a heading. The name also becomes
// part of the control's object name.
void Campo(Campos &c, const QString &rotulo, const QString &coluna) { c.emplace_back(rotulo, coluna); }
// A caption with its two history lines and two values.
void Discriminados(Campos &c, const char *legenda, const char *prefixo)
{
    // The prefix must match the table's column names exactly. With "OutrosDebitos" the loop yields
    // OutrosDebitosHistorico1, OutrosDebitosValor1, OutrosDebitosHistorico2 and
    // OutrosDebitosValor2, in that screen order, under the caption as heading.
    Grupo(c, legenda);
    const QString p = QString::fromLatin1(prefixo);
    for (int i = 1; i <= 2; ++i) {
        Campo(c, QStringLiteral("Histórico %1").arg(i), p + QStringLiteral("Historico%1").arg(i));
        Campo(c, QStringLiteral("Valor %1").arg(i), p + QStringLiteral("Valor%1").arg(i));
    }
}

// Reads day first, so "05/03/2024" is 5 March; spaces around the text are ignored. Text that does
// not fit the pattern gives an invalid QDate.
QDate DataDigitada(const QString &texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

}

// Built once, on the first call, and then shared. The returned reference stays valid until the
// program ends, so windows may hold it instead of a copy.
const TDescricaoDadosAdicionais &DescricaoDadosAdicionaisICMS()
{
    static const TDescricaoDadosAdicionais d = [] {
        TDescricaoDadosAdicionais d;
        d.Imposto = QStringLiteral("ICMS");
        d.Tabela = QStringLiteral("DadosAdicionaisICMS");
        // Each entry is field, width and title parted by tabs. "Filial de DadosICMS" is no column
        // of the table but the alias the list's query makes from "Filial de Dados%1" and Imposto,
        // so the three spellings must change together. Descfil comes from the join with FILIAL.
        d.ColunasDaLista = {QStringLiteral("Filial de DadosICMS\t6\tFilial"), QString::fromUtf8("Descfil\t30\tDescrição"),
                            QStringLiteral("DataInicial\t12\tData inicial"), QStringLiteral("DataFinal\t12\tData final"),
                            QStringLiteral("SaldoCredorPeriodoAnterior\t14\tSaldo credor anterior"),
                            QStringLiteral("DataEntregaDAPI\t12\tData de entrega DAPI"),
                            QStringLiteral("LocalEntregaDAPI\t30\tLocal de entrega DAPI")};
        // Appending order is screen order: the edit window walks this list once from top to
        // bottom, and a heading covers whatever follows it until the next one.
        Campos &c = d.Campos;
        Grupo(c, "Débito do Imposto");
        Discriminados(c, "002 - Outros débitos ( discriminar abaixo )", "OutrosDebitos");
        Discriminados(c, "003 - Estornos de créditos ( discriminar abaixo )", "EstornosCreditos");
        Grupo(c, "Crédito do Imposto");
        Discriminados(c, "006 - Outros créditos ( discriminar abaixo )", "OutrosCreditos");
        Discriminados(c, "007 - Estornos de débitos ( discriminar abaixo )", "EstornosDebitos");
        Campo(c, QString::fromUtf8("009 - Saldo credor do período anterior:"), QStringLiteral("SaldoCredorPeriodoAnterior"));
        Grupo(c, "Apuração do saldo");
        Discriminados(c, "012 - Deduções ( discriminar abaixo )", "Deducoes");
        Grupo(c, "Guias de recolhimento - DAE");
        // Three payment slips of four fields each: the first pass gives NumeroDAE1, DataDAE1,
        // ValorDAE1 and OrgaoDAE1, the last one the same names ending in 3.
        for (int i = 1; i <= 3; ++i) {
            Campo(c, QString::fromUtf8("Número"), QStringLiteral("NumeroDAE%1").arg(i));
            Campo(c, QStringLiteral("Data"), QStringLiteral("DataDAE%1").arg(i));
            Campo(c, QStringLiteral("Valor"), QStringLiteral("ValorDAE%1").arg(i));
            Campo(c, QString::fromUtf8("Órgão arrecadador"), QStringLiteral("OrgaoDAE%1").arg(i));
        }
        Grupo(c, "Guias de informação - DAPI");
        Campo(c, QStringLiteral("Data da entrega"), QStringLiteral("DataEntregaDAPI"));
        Campo(c, QStringLiteral("Local"), QStringLiteral("LocalEntregaDAPI"));
        Grupo(c, "Informações Complementares");
        // The edit window chooses a memo for columns that begin with "Observa". That covers this
        // Observacao and the IPI table's Observacoes; a long text column with another name would
        // get a single-line box.
        Campo(c, QString::fromUtf8("Observações"), QStringLiteral("Observacao"));
        return d;
    }();
    return d;
}

// The IPI counterpart, also built once and shared. It has the same shape as the ICMS description,
// so the windows need no branch on the tax; only names, captions and groups differ.
const TDescricaoDadosAdicionais &DescricaoDadosAdicionaisIPI()
{
    static const TDescricaoDadosAdicionais d = [] {
        TDescricaoDadosAdicionais d;
        d.Imposto = QStringLiteral("IPI");
        d.Tabela = QStringLiteral("DadosAdicionaisIPI");
        // As in the ICMS list, the first field must equal the query's alias, here "Filial de
        // DadosIPI", because Imposto is "IPI".
        d.ColunasDaLista = {QStringLiteral("Filial de DadosIPI\t6\tFilial"), QString::fromUtf8("Descfil\t30\tDescrição"),
                            QStringLiteral("DataInicial\t12\tData inicial"), QStringLiteral("DataFinal\t12\tData final"),
                            QStringLiteral("SaldoCredorPeriodoAnterior\t14\tSaldo credor anterior"),
                            QString::fromUtf8("RessarcimentoCreditos\t14\tRessarcimento de créditos")};
        Campos &c = d.Campos;
        Grupo(c, "Demonstrativo de débitos");
        Discriminados(c, "012 - Outros débitos ( discriminar abaixo )", "OutrosDebitos");
        Discriminados(c, "010 - Estornos de créditos ( discriminar abaixo )", "EstornosCreditos");
        Campo(c, QString::fromUtf8("011 - Ressarcimento de créditos:"), QStringLiteral("RessarcimentoCreditos"));
        Grupo(c, "Demonstrativo de créditos");
        // Headings do not nest. This one directly follows another, and the two appear as
        // consecutive bold lines of equal rank.
        Grupo(c, "003 - Por saídas para o mercado externo");
        Campo(c, QString::fromUtf8("Redução das entradas do mercado nacional"), QStringLiteral("RedEntMercNacionalValor"));
        Campo(c, QString::fromUtf8("Redução das entradas do mercado externo"), QStringLiteral("RedEntMercExternoValor"));
        Discriminados(c, "005 - Outros créditos ( discriminar abaixo )", "OutrosCreditos");
        Discriminados(c, "004 - Estornos de débitos ( discriminar abaixo )", "EstornosDebitos");
        Campo(c, QString::fromUtf8("007 - Saldo credor do período anterior:"), QStringLiteral("SaldoCredorPeriodoAnterior"));
        Grupo(c, "Distribuição do saldo devedor pelos prazos de recolhimento");
        // Six instalments of three fields, 18 rows in all, from SaldoDevedorDec1,
        // SaldoDevedorVencimento1 and SaldoDevedorValor1 up to the names ending in 6.
        for (int i = 1; i <= 6; ++i) {
            Campo(c, QString::fromUtf8("Número de decêndios"), QStringLiteral("SaldoDevedorDec%1").arg(i));
            Campo(c, QStringLiteral("Vencimento"), QStringLiteral("SaldoDevedorVencimento%1").arg(i));
            Campo(c, QStringLiteral("Valor"), QStringLiteral("SaldoDevedorValor%1").arg(i));
        }
        Campo(c, QString::fromUtf8("Observações"), QStringLiteral("Observacoes"));
        return d;
    }();
    return d;
}

// Creates the whole form from the description, then opens the query. The key parameters are not
// filled here: to show an existing record the caller closes TabelaEdicao, sets DATINI, DATFIN and
// FILIAL and opens it again, as Editar does.
TEdicaoDadosAdicionais::TEdicaoDadosAdicionais(const TDescricaoDadosAdicionais &descricao, QWidget *dono,
                                               std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoDadosAdicionais") + descricao.Imposto);
    setWindowTitle(QString::fromUtf8("Edição dados adicionais do ") + descricao.Imposto);
    // The key is the branch with both dates, so the statement is meant for a single period of a
    // single branch. The table name is put into the text because a parameter cannot stand for a
    // table; it comes from the fixed descriptions, not from typed input.
    TabelaEdicao.setSql(QStringLiteral("select * from %1 where DataInicial = :DATINI and DataFinal = :DATFIN and Filial = :FILIAL")
                            .arg(descricao.Tabela));
    auto *rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    auto *conteudo = new QWidget(rolagem);
    auto *campos = new QFormLayout(conteudo);
    // The "edt" prefix plus the column is the naming rule that Controle searches by, so the memo
    // branch below repeats it.
    const auto edicao = [&](const QString &rotulo, const QString &coluna) {
        auto *e = new TDBEdicao(this, QStringLiteral("edt") + coluna, &dtsTabelaEdicao, coluna);
        campos->addRow(rotulo, e);
    };
    // The three key columns are common to both registers, so they are added here and left out of
    // the descriptions' Campos.
    edicao(QStringLiteral("Filial"), QStringLiteral("Filial"));
    edicao(QStringLiteral("Data inicial"), QStringLiteral("DataInicial"));
    edicao(QStringLiteral("Data final"), QStringLiteral("DataFinal"));
    for (const auto &[rotulo, coluna] : descricao.Campos) {
        if (coluna.isEmpty()) {
            // The label text is rich text because of the bold tags, so the caption is escaped
            // first; a "<" or "&" in it would otherwise be read as markup.
            auto *titulo = new QLabel(QStringLiteral("<b>%1</b>").arg(rotulo.toHtmlEscaped()), conteudo);
            campos->addRow(titulo);
        } else if (coluna.startsWith(QLatin1String("Observa"))) {
            auto *m = new TDBMemo(this);
            m->setObjectName(QStringLiteral("edt") + coluna);
            m->DefinirDataSource(&dtsTabelaEdicao);
            m->DefinirDataField(coluna);
            campos->addRow(rotulo, m);
        } else {
            edicao(rotulo, coluna);
        }
    }
    rolagem->setWidget(conteudo);
    AreaCliente()->addWidget(rolagem, 1);
    TabelaEdicao.open();
    Inicializar();
    resize(560, 520);
}

// Looks the control up by its object name, for example "edtFilial" for Filial. The search is
// recursive, so it also reaches controls inside the scroll area. It gives null when the
// description has no such column, and callers must test for that.
QWidget *TEdicaoDadosAdicionais::Controle(const QString &coluna) const
{
    return findChild<QWidget *>(QStringLiteral("edt") + coluna);
}

// Builds the search window but does not run the search: qryDados stays closed until Pesquisar. The
// description is kept by reference, so it must outlive the window; the two static descriptions do.
TMontarDadosAdicionais::TMontarDadosAdicionais(const TDescricaoDadosAdicionais &descricao, QWidget *dono,
                                               std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), descricao_(descricao)
{
    setObjectName(QStringLiteral("MontarDadosAdicionais") + descricao.Imposto);
    setWindowTitle(QStringLiteral("Dados adicionais do ") + descricao.Imposto);
    // Without ModuloDados the query gets no connection here, and the date boxes further down stay
    // empty.
    if (ModuloDados)
        qryDados.setConnection(&ModuloDados->Empresa);
    // %1 is the tax and %2 the table, giving for ICMS the alias "Filial de DadosICMS" over
    // DadosAdicionaisICMS. The left join keeps a row whose branch is not found in FILIAL, with an
    // empty description. Only DataInicial is tested: a search from 01/03 to 31/03 lists a period
    // that starts on 15/03 and ends in April, but not one that started in February.
    qryDados.setSql(QStringLiteral("select D.*, D.Filial as [Filial de Dados%1], F.DESCFIL as Descfil from %2 D "
                                   "left join FILIAL F on F.FILIAL = D.Filial "
                                   "where D.DataInicial between :DATINI and :DATFIN order by D.Filial, D.DataInicial")
                        .arg(descricao.Imposto, descricao.Tabela));
    // The list is for viewing and choosing only; changes go through the edit window's own query,
    // and the list is read again afterwards.
    qryDados.setLockType(db::LockType::ReadOnly);

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    edtDataInicial = new QLineEdit(this);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new QLineEdit(this);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(new QLabel(QStringLiteral("Data inicial"), this));
    topo->addWidget(edtDataInicial);
    topo->addWidget(new QLabel(QStringLiteral("Data final"), this));
    topo->addWidget(edtDataFinal);
    topo->addWidget(btnPesquisar);
    raiz->addLayout(topo);
    grdDados = new TGradeEdicao(this);
    grdDados->setObjectName(QStringLiteral("grdDados") + descricao.Imposto);
    grdDados->setDataSource(&dtsDados);
    // The query returns every column of the table through D.*, while the grid should show just the
    // ones in ColunasDaLista, so the dataset's own field list is switched off before the selection
    // is given.
    grdDados->setUseDatasetFields(false);
    grdDados->setSelected(descricao.ColunasDaLista);
    raiz->addWidget(grdDados, 1);
    auto *botoes = new QHBoxLayout;
    btnIncluir = new QPushButton(QStringLiteral("Incluir..."), this);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnAlterar = new QPushButton(QStringLiteral("Alterar..."), this);
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addStretch();
    for (QPushButton *b : {btnIncluir, btnAlterar, btnFechar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    // The tax is part of the name handed to Protegido, so the handlers of the ICMS and IPI windows
    // can be told apart although they share this code.
    const QString nome = QStringLiteral("TMontarDadosAdicionais") + descricao.Imposto;
    connect(btnPesquisar, &QPushButton::clicked, this, Protegido(this, nome + QStringLiteral("::btnPesquisarClick"), [this] { Pesquisar(); }));
    connect(btnIncluir, &QPushButton::clicked, this, Protegido(this, nome + QStringLiteral("::btnIncluirClick"), [this] { btnIncluirClick(); }));
    connect(btnAlterar, &QPushButton::clicked, this, Protegido(this, nome + QStringLiteral("::btnAlterarClick"), [this] { btnAlterarClick(); }));
    // A double click on a row takes the same path as "Alterar...", and is reported under the same
    // name.
    connect(grdDados, &TGradeEdicao::duploClique, this, Protegido(this, nome + QStringLiteral("::btnAlterarClick"), [this] { btnAlterarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { Fechar(); });

    // Both ends start as the server's date, not the workstation's. Searching without changing them
    // therefore lists only periods that begin today.
    if (edtDataInicial->text().trimmed().isEmpty() && ModuloDados) {
        const QString hoje = ModuloDados->ObterDataServidor().toString(QStringLiteral("dd/MM/yyyy"));
        edtDataInicial->setText(hoje);
        edtDataFinal->setText(hoje);
    }
    InicializarCustomizacao();
    btnPesquisar->setFocus();
    resize(640, 360);
}

// Checks that both dates are filled in, then runs the query with them. An empty result is reported
// as a warning, and the query stays open with no rows.
void TMontarDadosAdicionais::Pesquisar()
{
    if (edtDataInicial->text().trimmed().isEmpty()) {
        MensagemErro(QStringLiteral("A data inicial deve ser informada"));
        return;
    }
    if (edtDataFinal->text().trimmed().isEmpty()) {
        MensagemErro(QStringLiteral("A data final deve ser informada"));
        return;
    }
    {
        // The inner block ends the hourglass before the warning below can be shown. The query is
        // closed first so that it runs again with the new parameters.
        TAmpulheta ampulheta;
        qryDados.close();
        // Both limits are taken at midnight. "between" includes them, so a period whose
        // DataInicial is the final day at 00:00 is still listed.
        qryDados.paramByName(QStringLiteral("DATINI")).setValue(QDateTime(DataDigitada(edtDataInicial->text()), QTime(0, 0)));
        qryDados.paramByName(QStringLiteral("DATFIN")).setValue(QDateTime(DataDigitada(edtDataFinal->text()), QTime(0, 0)));
        qryDados.open();
    }
    if (qryDados.recordCount() == 0)
        MensagemAdvertencia(QString::fromUtf8("Não há dados adicionais no período especificado"));
}

// Serves both buttons: a new record when alterar is false, the list's current row when it is true.
// With true but no search made, or no rows found, the key is not set and the window stays as its
// constructor left it.
void TMontarDadosAdicionais::Editar(bool alterar)
{
    // The grid is disabled while the edit window is up, so the current row cannot be changed from
    // it. The guard enables it again on every way out, including an exception.
    grdDados->setEnabled(false);
    const auto reabilitar = qScopeGuard([this] { grdDados->setEnabled(true); });
    std::unique_ptr<TEdicaoDadosAdicionais> edicao;
    {
        TAmpulheta ampulheta;
        edicao = std::make_unique<TEdicaoDadosAdicionais>(descricao_, ui::mainWindow());
        // The unique_ptr owns the window and destroys it after the modal loop. It must not free
        // itself on closing, or it would be destroyed twice.
        edicao->LiberarAoFechar = false;
        // Opened from the list, the window deals with one record, so finding, including and
        // deleting are taken away; choosing another record is done in the list.
        for (QPushButton *b : {edicao->btnLocalizar, edicao->btnIncluir, edicao->btnExcluir})
            b->hide();
        edicao->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
        if (alterar && qryDados.isActive() && qryDados.recordCount() > 0) {
            db::Dataset &t = edicao->TabelaEdicao;
            // Any pending edit is dropped before closing, then the query is opened again on the
            // key of the list's row. The values are taken as the fields hold them, not through the
            // text of the date boxes.
            t.cancel();
            t.close();
            t.paramByName(QStringLiteral("DATINI")).setValue(qryDados.fieldByName(QStringLiteral("DataInicial")).value());
            t.paramByName(QStringLiteral("DATFIN")).setValue(qryDados.fieldByName(QStringLiteral("DataFinal")).value());
            t.paramByName(QStringLiteral("FILIAL")).setValue(qryDados.fieldByName(QStringLiteral("Filial")).value());
            t.open();
            // An empty query put in edit inserts a row, as "Incluir..." does.
            t.edit();
        }
        if (QWidget *filial = edicao->Controle(QStringLiteral("Filial")))
            filial->setFocus();
    }
    // The hourglass block has ended by now, so the busy cursor does not stay on while the user
    // types. The call returns when the window is closed.
    ui::runModal(edicao.get());
    edicao.reset();
    // The parameters still hold the last search, so the reopened list covers that period even if
    // the date boxes were retyped since. A list never searched stays closed.
    if (qryDados.isActive()) {
        TAmpulheta ampulheta;
        qryDados.close();
        qryDados.open();
    }
}

// Entry point for the ICMS window; the TSolicitante, which may be empty, is moved into it, so the
// caller no longer holds it.
void AbrirMontarDadosAdicionaisICMS(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarDadosAdicionais(DescricaoDadosAdicionaisICMS(), ui::mainWindow(), std::move(solicitante)));
}

// The same window class as for ICMS; the description alone makes it the IPI one.
void AbrirMontarDadosAdicionaisIPI(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarDadosAdicionais(DescricaoDadosAdicionaisIPI(), ui::mainWindow(), std::move(solicitante)));
}
