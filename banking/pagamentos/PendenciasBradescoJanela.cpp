/*
 * Shows the pending payments in a grid, lets the operator change each one's movement type and
 * writes the changes back on request. A search fills Pendencias and then the grid, and row i of
 * the grid is element i of the vector, so both must be rebuilt together. Type changes stay in
 * memory until Aplicar, and the enabled state of btnAplicar is the one sign that some are
 * unapplied: a new search and the closing of the window both ask when it is on. Filter, sort
 * column and geometry are read in the constructor and written back in the destructor.
 */
#include "banking/pagamentos/PendenciasBradescoJanela.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "platform/db/Param.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QToolTip>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Caption and code of each movement type, in the order the combo offers them. "N" lives only in
// this window's memory: on writing it becomes "0", the same code as the first entry.
const std::pair<const char *, const char *> kTipos[] = {{"Inclusão", "0"}, {"Alteração", "5"}, {"Exclusão", "9"}, {"Nova inclusão", "N"}};

// The type's caption, also the text a listing of the grid prints.
QString LegendaDoTipo(const QString &valor)
{
    for (const auto &[legenda, v] : kTipos)
        if (valor == QString::fromUtf8(v))
            return QString::fromUtf8(legenda);
    // A code outside the table is shown as it stands, so the row still tells what the database
    // holds.
    return valor;
}

QString DataDaLinha(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

constexpr int kPerguntaSimNaoComNao = 4 | 0x100;
// Both questions go on only on this answer, so any other result keeps the unapplied changes.
constexpr int kSim = 6;

const char *const kMemoriaDasPendencias = "Software\\QVR\\Geral";

}

// The name serves as object name and as prefix of the stored settings, so a window built with
// another name keeps its own filter, order and geometry.
TPgtoEscrituralBRPendencias::TPgtoEscrituralBRPendencias(QWidget *dono, const QString &nome) : QWidget(dono), nome_(nome)
{
    setObjectName(nome);
    setWindowTitle(QStringLiteral("Pagamento escritural: Pendências"));
    // Closing destroys the window, and the destructor is what stores the settings.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *coluna = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *rotulo = new QLabel(QString::fromUtf8("Pagamentos não confirmados enviados até:"), this);
    edtAte = new QLineEdit(this);
    edtAte->setObjectName(QStringLiteral("edtAte"));
    edtAte->setInputMask(QStringLiteral("99/99/9999"));
    // The limit starts at yesterday by the server's date, or by the local clock without a data
    // module: on 10/03 it proposes 09/03.
    edtAte->setText(DataDaLinha((ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate()).addDays(-1)));
    rotulo->setBuddy(edtAte);
    auto *pesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    topo->addWidget(rotulo);
    topo->addWidget(edtAte);
    auto *maisFiltros = new QPushButton(QStringLiteral("Mais filtros..."), this);
    maisFiltros->setObjectName(QStringLiteral("btnMaisFiltros"));
    maisFiltros->setToolTip(QStringLiteral("Acrescentar ou alterar filtros"));
    auto *listar = new QPushButton(QStringLiteral("Listar..."), this);
    listar->setObjectName(QStringLiteral("btnListar"));
    listar->setToolTip(QStringLiteral("Listar documentos autorizados"));
    topo->addWidget(pesquisar);
    topo->addWidget(maisFiltros);
    topo->addWidget(listar);
    topo->addStretch();
    coluna->addLayout(topo);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(48);
    coluna->addWidget(memFiltro);
    grdDocumentos = new QTreeWidget(this);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    grdDocumentos->setRootIsDecorated(false);
    // These 22 titles must keep the order of CamposDasColunas and TextosDaLinha, since a column is
    // tied to its field and its text by position alone.
    grdDocumentos->setHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Enviado em"), QStringLiteral("Documento"), QString::fromUtf8("Número"),
                                    QString::fromUtf8("Série"), QStringLiteral("Valor"), QStringLiteral("Data"), QStringLiteral("Origem"),
                                    QStringLiteral("IdLcto"), QString::fromUtf8("Emissão"), QString::fromUtf8("Histórico"), QStringLiteral("Desconto"),
                                    QString::fromUtf8("Acréscimo"), QString::fromUtf8("Código digitado"), QString::fromUtf8("Código"),
                                    QStringLiteral("Sacador avalista"), QStringLiteral("CNPJ ou CPF"), QStringLiteral("Nome"), QString::fromUtf8("Endereço"),
                                    QStringLiteral("CEP"), QStringLiteral("Conta"), QStringLiteral("Modo")});
    grdDocumentos->header()->setSectionsClickable(true);
    connect(grdDocumentos->header(), &QHeaderView::sectionClicked, this, [this](int c) { PesquisarPelaColuna(c); });
    coluna->addWidget(grdDocumentos, 1);
    auto *baixo = new QHBoxLayout;
    auto *todas = lblAlterarTodas = new QPushButton(QStringLiteral("Alterar todas as linhas para o tipo selecionado"), this);
    todas->setObjectName(QStringLiteral("lblAlterarTodas"));
    todas->setFlat(true);
    btnAplicar = new QPushButton(QStringLiteral("Aplicar"), this);
    // Disabled means there is nothing unapplied; DefinirTipoDaLinha turns it on, a finished search
    // or Aplicar turns it off.
    btnAplicar->setEnabled(false);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    baixo->addWidget(todas);
    baixo->addStretch();
    baixo->addWidget(btnAplicar);
    baixo->addWidget(fechar);
    coluna->addLayout(baixo);
    connect(pesquisar, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(btnAplicar, &QPushButton::clicked, this, [this] { Aplicar(); });
    connect(todas, &QPushButton::clicked, this, [this] { AlterarTodas(); });
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    connect(maisFiltros, &QPushButton::clicked, this, [this] { EditarFiltros(); });
    connect(listar, &QPushButton::clicked, this,
            [this] { ImprimirLista(QString::fromUtf8("Pagamento escritural: Pendências"), *grdDocumentos); });
    resize(760, 420);

    settings::RegistryStorage memoria(QString::fromLatin1(kMemoriaDasPendencias));
    Filtro = memoria.readString(nome_ + QStringLiteral("\\Filtro"));
    Ordem = memoria.readString(nome_ + QStringLiteral("\\Ordem"));
    // where and how large the operator left it
    const QByteArray geometria = QByteArray::fromBase64(memoria.readString(nome_ + QStringLiteral("\\Geometria")).toLatin1());
    // With no stored geometry the size set above stays.
    if (!geometria.isEmpty())
        restoreGeometry(geometria);
    // A stored name that is no longer sortable is dropped here, because PesquisarPendencias raises
    // an error for it.
    if (!CamposOrdenaveisDasPendencias().contains(Ordem))
        Ordem.clear();
    memFiltro->setPlainText(Filtro);
    PintarTitulos();
}

TPgtoEscrituralBRPendencias::~TPgtoEscrituralBRPendencias()
{
    settings::RegistryStorage memoria(QString::fromLatin1(kMemoriaDasPendencias));
    memoria.writeString(nome_ + QStringLiteral("\\Filtro"), Filtro);
    memoria.writeString(nome_ + QStringLiteral("\\Ordem"), Ordem);
    // The geometry is binary, so it is stored as Base64 text and decoded the same way in the
    // constructor.
    memoria.writeString(nome_ + QStringLiteral("\\Geometria"), QString::fromLatin1(saveGeometry().toBase64()));
    memoria.flush();
}

// Opens the search's own statement without rows, just for its field names and types. It runs once;
// later calls reuse the open dataset.
void TPgtoEscrituralBRPendencias::AbrirCampos()
{
    if (Campos.isActive())
        return;
    QStringList sql = SqlDasPendencias(ContaDaPesquisa() != 0);
    // Takes the place of the filter line, so the columns come back and no payment does.
    sql[kLinhaDoFiltroDasPendencias] = QStringLiteral("WHERE 1 = 0");
    if (ModuloDados) {
        // The table names must be replaced before the text is handed to the dataset.
        ModuloDados->SubstituirTabelasQVR(sql);
        Campos.setConnection(&ModuloDados->Empresa);
    }
    Campos.setLockType(db::LockType::ReadOnly);
    Campos.setSql(sql);
    Campos.paramByName(QStringLiteral("ATE")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    // CONTA exists only in the one-account statement, hence the lookup that may find nothing. Its
    // value is irrelevant, as no row can match.
    if (db::Param *conta = Campos.findParam(QStringLiteral("CONTA")))
        conta->setValue(0);
    Campos.open();
}

void TPgtoEscrituralBRPendencias::EditarFiltros()
{
    TAmpulheta ampulheta;
    AbrirCampos();
    // The dialog works on a copy, so a cancelled edit leaves the current filter untouched. An
    // accepted one takes effect at the next search.
    QString texto = Filtro;
    if (EditarFiltro(texto, Campos)) {
        // The dialog's sentence for "no filter" is kept as empty text; otherwise CondicaoDoFiltro
        // would pass it on as a condition.
        Filtro = texto == QString::fromUtf8("Não há nenhum filtro definido") ? QString() : texto;
        memFiltro->setPlainText(Filtro);
    }
}

QString TPgtoEscrituralBRPendencias::CondicaoDoFiltro()
{
    if (Filtro.trimmed().isEmpty())
        return {};
    AbrirCampos();
    return MontarFiltroSQL(Filtro, Campos);
}

// The first 22 sortable fields are the grid's columns; the last three of that list have no column
// here.
QStringList TPgtoEscrituralBRPendencias::CamposDasColunas() const { return CamposOrdenaveisDasPendencias().mid(0, 22); }

QStringList TPgtoEscrituralBRPendencias::TextosDaLinha(const TPendenciaDePagamento &d) const
{
    const TPagamentoEscritural &p = d.Pagamento;
    // A null number gives an empty cell, not a zero.
    return {LegendaDoTipo(d.Tipo), DataDaLinha(d.Envio), p.Documento, p.Numero.isNull() ? QString() : QString::number(p.Numero.toLongLong()),
            p.Serie, FormatarMoeda(p.Valor), DataDaLinha(p.Data), p.Origem, QString::number(p.IdLcto),
            DataDaLinha(p.Emissao), p.Historico, FormatarMoeda(p.Desconto), FormatarMoeda(p.Acrescimo),
            p.CodigoDigitado, p.Codigo, p.SacadorAvalista, p.CnpjCpf, p.Nome, p.Endereco, p.Cep,
            QString::number(p.CodConta), p.Modo};
}

void TPgtoEscrituralBRPendencias::PesquisarPelaColuna(int coluna)
{
    const QStringList campos = CamposDasColunas();
    if (coluna < 0 || coluna >= campos.size())
        return;
    // the column is kept only once its search has run
    const QString anterior = Ordem;
    // Set before the search because Pesquisar_ reads it to build the ordering.
    Ordem = campos.at(coluna);
    bool pesquisou = false;
    try {
        pesquisou = Pesquisar_();
    } catch (...) {
        Ordem = anterior;
        PintarTitulos();
        throw;
    }
    // False means the operator kept the changes or the date was invalid: the rows on screen still
    // follow the former order.
    if (!pesquisou)
        Ordem = anterior;
    PintarTitulos();
}

void TPgtoEscrituralBRPendencias::PintarTitulos()
{
    const QStringList campos = CamposDasColunas();
    QTreeWidgetItem *titulos = grdDocumentos->headerItem();
    // Bounded by both counts, so a derived window may have fewer fields than titles.
    for (int i = 0; i < titulos->columnCount() && i < campos.size(); ++i)
        titulos->setBackground(i, campos.at(i) == Ordem ? QToolTip::palette().brush(QPalette::ToolTipBase) : QBrush(QColor(0xFF, 0xFB, 0xF0)));
}

void TPgtoEscrituralBRPendencias::Pesquisar() { Pesquisar_(); }

// Returns false when no search was made, after a refused question or an invalid date. A search
// that finds nothing still returns true, so the column clicked remains the order.
bool TPgtoEscrituralBRPendencias::Pesquisar_()
{
    if (btnAplicar->isEnabled()
        && MensagemPergunta(QString::fromUtf8("Fazendo nova pesquisa as alterações feitas por você serão perdidas, é necessário aplicar "
                                              "para confirmá-las. Fazer nova pesquisa ?"),
                            kPerguntaSimNaoComNao)
               != kSim)
        return false;
    // An incomplete date or one like 31/02/2024 does not parse and stops here, with the rows and
    // unapplied changes intact.
    const QDate ate = QDate::fromString(edtAte->text(), QStringLiteral("dd/MM/yyyy"));
    if (!ate.isValid()) {
        MensagemErro(QString::fromUtf8("Data inválida"));
        return false;
    }
    {
        TAmpulheta ampulheta;
        // Pendencias is replaced only after the query has succeeded. If it raises, the old rows,
        // the grid and the state of btnAplicar stay as they were.
        Pendencias = PesquisarPendencias(ModuloDados->Empresa, ContaDaPesquisa(), ate, CondicaoDoFiltro(), Ordem);
        Preencher();
    }
    btnAplicar->setEnabled(false);
    PintarTitulos();
    if (Pendencias.empty())
        MensagemAdvertencia(QString::fromUtf8("Nenhuma pendência foi encontrada"));
    return true;
}

void TPgtoEscrituralBRPendencias::Preencher()
{
    grdDocumentos->clear();
    for (int i = 0; i < int(Pendencias.size()); ++i) {
        // The rows are added in the vector's order and the grid does no sorting of its own; the
        // index captured below depends on that.
        const TPendenciaDePagamento &d = Pendencias[size_t(i)];
        auto *item = new QTreeWidgetItem(grdDocumentos, TextosDaLinha(d));
        auto *tipo = new QComboBox(grdDocumentos);
        for (const auto &[legenda, valor] : kTipos)
            tipo->addItem(QString::fromUtf8(legenda), QString::fromUtf8(valor));
        // A type missing from kTipos gives index -1, which leaves the combo blank instead of
        // showing a wrong type.
        tipo->setCurrentIndex(tipo->findData(d.Tipo));
        grdDocumentos->setItemWidget(item, 0, tipo);
        // The activated signal comes only from the operator's choice, so setting the index in
        // code, here or in DefinirTipoDaLinha, does not count as a change.
        connect(tipo, &QComboBox::activated, this, [this, i, tipo] { DefinirTipoDaLinha(i, tipo->currentData().toString()); });
    }
}

// Changes one row in memory and brings its cells in line. Choosing the type the row already has
// also clears its send date and enables Aplicar.
void TPgtoEscrituralBRPendencias::DefinirTipoDaLinha(int linha, const QString &tipo)
{
    TPendenciaDePagamento &p = Pendencias.at(size_t(linha));
    DefinirTipo(p, tipo);
    if (QTreeWidgetItem *item = grdDocumentos->topLevelItem(linha)) {
        item->setText(0, LegendaDoTipo(tipo));
        // DefinirTipo has just cleared the send date, so its cell is emptied too.
        item->setText(1, QString());
        if (auto *combo = qobject_cast<QComboBox *>(grdDocumentos->itemWidget(item, 0)))
            combo->setCurrentIndex(combo->findData(tipo));
    }
    btnAplicar->setEnabled(true);
}

void TPgtoEscrituralBRPendencias::AlterarTodas()
{
    QTreeWidgetItem *atual = grdDocumentos->currentItem();
    // Without a current row the first one gives the type. If it is "5", every row becomes "5" and
    // loses its send date.
    const int linha = atual ? grdDocumentos->indexOfTopLevelItem(atual) : 0;
    // Must come before the access below, which would raise on an empty vector.
    if (Pendencias.empty())
        return;
    const QString tipo = Pendencias.at(size_t(linha)).Tipo;
    for (int i = 0; i < int(Pendencias.size()); ++i)
        DefinirTipoDaLinha(i, tipo);
}

void TPgtoEscrituralBRPendencias::Aplicar()
{
    TAmpulheta ampulheta;
    // If this raises, nothing below runs: the changes stay on screen and btnAplicar stays enabled.
    AplicarPendencias(ModuloDados->Empresa, Pendencias);
    // What was written is now what the database holds.
    for (TPendenciaDePagamento &p : Pendencias) {
        // Pagamento holds the values the next Aplicar compares with the database. Left at the old
        // ones, a second change to the same row would be reported as made by another user. "N"
        // becomes "0" here just as it was written.
        p.Pagamento.Tipo = p.Tipo == u"N" ? QStringLiteral("0") : p.Tipo;
        p.Tipo = p.Pagamento.Tipo;
        p.Pagamento.Envio = p.Envio;
    }
    btnAplicar->setEnabled(false);
}

void TPgtoEscrituralBRPendencias::closeEvent(QCloseEvent *evento)
{
    if (btnAplicar->isEnabled()
        && MensagemPergunta(QString::fromUtf8("Fechando esta janela as alterações feitas por você serão perdidas.\n\nVocê deseja fechar e perder as alterações ?"),
                            kPerguntaSimNaoComNao)
               != kSim) {
        // An ignored event keeps the window open, so it is not deleted and the changes survive.
        evento->ignore();
        return;
    }
    evento->accept();
}

void AbrirPgtoEscrituralBRPendencias()
{
    // Checked before the window is created, because the search uses the module's connection
    // without testing it.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    auto *janela = new TPgtoEscrituralBRPendencias(ui::mainWindow());
    MostrarForm(janela);
    // The window opens with its first search already made, under the restored filter and order.
    janela->Pesquisar();
}
