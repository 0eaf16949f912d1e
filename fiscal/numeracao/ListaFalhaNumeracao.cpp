/*
 * Shows the numbering errors that the database function ListaFalhasNumeracao returns for a branch,
 * document, series and period, together with the last note issued under the same filter. Choosing
 * a fiscal model narrows the list of documents, and btnPesquisarClick then checks the filter,
 * binds it to both queries and opens them. The grid follows qryListaNumeros through its data
 * source, while MostrarUltimaNota copies the other query's row into read-only boxes. Printing
 * reuses the rows of the last search. The filter is kept between sessions by MemoriaLocal, where
 * the model has to be restored before the fields its handler changes.
 */
#include "fiscal/numeracao/ListaFalhaNumeracao.h"

#include "fiscal/DialogosDeArquivo.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/settings/Storage.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fiscal {

namespace {

// The last note issued: the branch's numbered notes of the code and series in the period, the
// company's own entry notes among them; the series compared as three characters filled with
// zeros. The electronic notes' condition is its own line, emptied while the box is clear.
const char *const kUltimaNota = R"sql(select top 1 x.Tipo, x.Interno, x.[Número], x.[Emissão], x.Nome from (
  select d.Tipo, d.NUMINT as Interno, d.NUMDOC as [Número], d.DATAEMI as [Emissão],
    ltrim(cast(d.CLIENTE as varchar(12))) + ' - ' + coalesce(c.NOMECAD, '') as Nome
  from DOCREC d left join LOCAL lo on lo.LOCAL = d.LOCAL left join CADASTRO c on c.NUMCAD = d.CLIENTE
    left join LoteEnvioNFE n on n.ID_DadosNFE = coalesce(d.ID_DadosNFE, d.ID_DadosNFE20)
  where d.NUMDOC is not null and lo.FILIAL = :Filial and d.CODDOC = :CODDOC
    and d.DATAEMI >= :DataIni and d.DATAEMI < :DataFimMais1
    and len(coalesce(d.SERDOC, '')) <= 3 and len(:SERDOC) <= 3 and right('000' + coalesce(d.SERDOC, ''), 3) = right('000' + :SERDOC, 3)
    and (n.StatusInterno in ('5', '6', '7') or d.Tipo = 'NFE inutilizada') /*NFe*/
  union all
  select d.Tipo, d.NUMINT, d.NUMDOC, d.DATAEMI, ltrim(cast(d.FORNECEDOR as varchar(12))) + ' - ' + coalesce(c.NOMECAD, '')
  from DOCPAG d left join LOCAL lo on lo.LOCAL = d.LOCAL left join CADASTRO c on c.NUMCAD = d.FORNECEDOR
    left join LoteEnvioNFE n on n.ID_DadosNFE = coalesce(d.ID_DadosNFE, d.ID_DadosNFE20)
  where d.NUMDOC is not null and d.[EmissãoNotaFiscal] = 'P' and dbo.CaracterNaoNumerico(coalesce(d.SERDOC, '')) = '0'
    and lo.FILIAL = :Filial and d.CODDOC = :CODDOC and d.DATAEMI >= :DataIni and d.DATAEMI < :DataFimMais1
    and len(coalesce(d.SERDOC, '')) <= 3 and len(:SERDOC) <= 3 and right('000' + coalesce(d.SERDOC, ''), 3) = right('000' + :SERDOC, 3)
    and n.StatusInterno in ('5', '6', '7') /*NFe*/
) x
order by x.[Número] desc)sql";

// Starts on the current date, so a freshly opened window already has a period filled in.
QDateEdit *DataDaLista(QWidget *dono, const char *nome)
{
    auto *d = new QDateEdit(dono);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(QDate(1900, 1, 1));
    // the first day of the list stands for a date not given
    d->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    return d;
}

// The comparison is strict: 01/01/1900 counts as blank and 02/01/1900 is the first date accepted.
// The search refuses a blank date, and the memory stores it as an empty text.
bool DataDaListaPreenchida(const QDateEdit *d)
{
    return d->date() > d->minimumDate();
}

// Puts a label in row 0 and its box in row 1 of the given column. The box is read-only because its
// content comes from MostrarUltimaNota.
QLineEdit *CaixaDaUltimaNota(QWidget *dono, QGridLayout *grade, int coluna, const char *nome, const QString &rotulo)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    auto *l = new QLabel(rotulo, dono);
    l->setBuddy(e);
    grade->addWidget(l, 0, coluna);
    grade->addWidget(e, 1, coluna);
    return e;
}

}

// The first two characters of an entry are its working code: they are compared with ModFiscal in
// the database and with "55" for electronic notes. The position matters too, since the window
// remembers the choice by index: an entry inserted in the middle would shift stored choices, so
// additions belong at the end. A stored index outside the list falls back to no selection.
const QStringList &ModelosFiscais()
{
    static const QStringList m = [] {
        QStringList l;
        for (const char *t :
             {"00-Documento não fiscal", "01-Nota Fiscal", "1B-Nota Fiscal Avulsa", "02-Nota Fiscal de Venda a Consumidor", "2D-Cupom Fiscal ECF",
              "2E-Cupom Fiscal Bilhete de Passagem", "04-Nota Fiscal de Produtor", "06-Nota Fiscal/Conta de Energia Elétrica",
              "07-Nota Fiscal de Serviço de Transporte", "08-Conhecimento de Transporte Rodoviário de Cargas",
              "8B-Conhecimento de Transporte de Cargas Avulso", "09-Conhecimento de Transporte Aquaviário de Cargas", "10-Conhecimento Aéreo",
              "11-Conhecimento de Transporte Ferroviário de Cargas", "13-Bilhete de Passagem Rodoviário", "14-Bilhete de Passagem Aquaviário",
              "15-Bilhete de Passagem e Nota de Bagagem", "16-Bilhete de Passagem Ferroviário", "17-Despacho de Transporte",
              "18-Resumo Movimento Diário", "20-Ordem de Coleta de Cargas", "21-Nota Fiscal de Serviço de Comunicação",
              "22-Nota Fiscal de Serviço de Telecomunicações", "23-GNRE", "24-Autorização de Carregamento e Transporte", "25-Manifesto de Carga",
              "26-Conhecimento de Transporte Multimodal de Cargas", "27-Nota Fiscal de Serviço de Transporte Ferroviário",
              "28-Nota Fiscal/Conta de Fornecimento de Gás Canalizado", "29-Nota Fiscal/Conta de Fornecimento D'água Canalizada",
              "55-Nota Fiscal Eletrônica", "57-Conhecimento de Transporte Eletrônico - CT-e"})
            l << QString::fromUtf8(t);
        return l;
    }();
    return m;
}

// Builds the controls, prepares the queries, fills the lists, and only then connects the signals
// and registers the memories, so the filling does not run handlers on a half-built window.
TListaFalhaNumeracao::TListaFalhaNumeracao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    // Checked before anything else because the queries below take the address of
    // ModuloDados->Empresa. Throwing from the constructor means this class's destructor does not
    // run, so it may count on the grid existing.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    setObjectName(QStringLiteral("ListaFalhaNumeracao"));
    setWindowTitle(QString::fromUtf8("Listas falhas na numeração de notas fiscais"));
    // Qt destroys the window once it is closed, so no pointer to it may be kept past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *coluna = new QVBoxLayout(this);

    auto *periodo = new QGroupBox(QString::fromUtf8("Período de emissão"), this);
    auto *linhaPeriodo = new QHBoxLayout(periodo);
    edtDe = DataDaLista(periodo, "edtDe");
    edtAte = DataDaLista(periodo, "edtAte");
    auto *de = new QLabel(QStringLiteral("De:"), periodo);
    de->setBuddy(edtDe);
    auto *ate = new QLabel(QString::fromUtf8("Até:"), periodo);
    ate->setBuddy(edtAte);
    for (QWidget *w : std::initializer_list<QWidget *>{de, edtDe, ate, edtAte})
        linhaPeriodo->addWidget(w);
    linhaPeriodo->addStretch();
    coluna->addWidget(periodo);

    auto *grade = new QGridLayout;
    coluna->addLayout(grade);
    edtModeloFiscal = new QComboBox(this);
    edtModeloFiscal->setObjectName(QStringLiteral("edtModeloFiscal"));
    edtModeloFiscal->addItems(ModelosFiscais());
    // Starts with no model, which PreencherDocumentos reads as no restriction by model.
    edtModeloFiscal->setCurrentIndex(-1);
    auto *rotuloModelo = new QLabel(QStringLiteral("Modelo Fiscal"), this);
    rotuloModelo->setBuddy(edtModeloFiscal);
    edtSerie = new QLineEdit(this);
    edtSerie->setObjectName(QStringLiteral("edtSerie"));
    edtSerie->setMaxLength(5);
    edtSerie->setMaximumWidth(60);
    auto *rotuloSerie = new QLabel(QString::fromUtf8("Série"), this);
    rotuloSerie->setBuddy(edtSerie);
    grade->addWidget(rotuloModelo, 0, 0, 1, 2);
    grade->addWidget(rotuloSerie, 0, 2);
    grade->addWidget(edtModeloFiscal, 1, 0, 1, 2);
    grade->addWidget(edtSerie, 1, 2);

    CamposDeFilial(this, edtFilial, cbxFilial);
    auto *rotuloFilial = new QLabel(QStringLiteral("Filial"), this);
    rotuloFilial->setBuddy(edtFilial);
    grade->addWidget(rotuloFilial, 2, 0, 1, 3);
    grade->addWidget(edtFilial, 3, 0);
    grade->addWidget(cbxFilial, 3, 1, 1, 2);

    edtCoddoc = new QLineEdit(this);
    edtCoddoc->setObjectName(QStringLiteral("edtCoddoc"));
    edtCoddoc->setMaxLength(3);
    edtCoddoc->setMaximumWidth(60);
    cbxDoc = new QComboBox(this);
    cbxDoc->setObjectName(QStringLiteral("cbxDoc"));
    auto *rotuloDoc = new QLabel(QStringLiteral("Documento"), this);
    rotuloDoc->setBuddy(edtCoddoc);
    grade->addWidget(rotuloDoc, 4, 0, 1, 3);
    grade->addWidget(edtCoddoc, 5, 0);
    grade->addWidget(cbxDoc, 5, 1, 1, 2);

    cbxNFe = new QCheckBox(QString::fromUtf8("Considerar apenas notas fiscais eletrônicas autorizadas, canceladas, denegadas e inutilizadas"), this);
    cbxNFe->setObjectName(QStringLiteral("cbxNFe"));
    // Stays disabled until edtModeloFiscalChange sees model 55.
    cbxNFe->setEnabled(false);
    coluna->addWidget(cbxNFe);

    auto *botoes = new QHBoxLayout;
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnPesquisar);
    botoes->addWidget(btnImprimir);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    coluna->addLayout(botoes);

    qryListaNumeros.setConnection(&ModuloDados->Empresa);
    qryListaNumeros.setLockType(db::LockType::ReadOnly);
    // The two column names returned here are the ones the grid's columns refer to below. The
    // parameters are bound in btnPesquisarClick, so the grid is empty until the first search.
    qryListaNumeros.setSql(QString::fromUtf8("select [Número], Erro from dbo.ListaFalhasNumeracao(:Filial, :CODDOC, :SERDOC, :Emitidas, :DataIni, :DataFim)"));
    dtsListaNumeros.setDataset(&qryListaNumeros);
    grdDocumentos = new ui::DatasetGrid(this);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    grdDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDocumentos->setSelected({QString::fromUtf8("Número\t15\tNúmero"), QStringLiteral("Erro\t90\tErro")});
    grdDocumentos->setDataSource(&dtsListaNumeros);
    coluna->addWidget(grdDocumentos, 1);

    auto *ultima = new QGroupBox(QString::fromUtf8("Última nota emitida nesta filial, para este modelo e série, no período informado"), this);
    auto *gradeUltima = new QGridLayout(ultima);
    edtTipo = CaixaDaUltimaNota(ultima, gradeUltima, 0, "edtTipo", QStringLiteral("Tipo"));
    edtInterno = CaixaDaUltimaNota(ultima, gradeUltima, 1, "edtInterno", QStringLiteral("Interno"));
    edtNumero = CaixaDaUltimaNota(ultima, gradeUltima, 2, "edtNumero", QString::fromUtf8("Número"));
    edtEmissao = CaixaDaUltimaNota(ultima, gradeUltima, 3, "edtEmissao", QString::fromUtf8("Emissão"));
    edtCadastro = CaixaDaUltimaNota(ultima, gradeUltima, 4, "edtCadastro", QStringLiteral("Cadastro"));
    gradeUltima->setColumnStretch(4, 1);
    coluna->addWidget(ultima);

    qryUltimaNota.setConnection(&ModuloDados->Empresa);
    qryUltimaNota.setLockType(db::LockType::ReadOnly);
    qryDocumentoPrincipal.setConnection(&ModuloDados->Empresa);
    qryDocumentoPrincipal.setLockType(db::LockType::ReadOnly);

    // Both lists are filled before the connections below are made.
    PreencherFiliais(this, edtFilial, cbxFilial);
    PreencherDocumentos();
    // `activated` fires on the operator's choice and not on setCurrentIndex. The code box can
    // therefore select an item in the next connection without the change being echoed back into
    // the text being typed.
    connect(cbxDoc, &QComboBox::activated, this, [this](int i) { edtCoddoc->setText(cbxDoc->itemData(i).toString()); });
    // A code that is not in the list gives -1 and blanks the combo box while the typed text stays.
    // The match is exact and case-sensitive, apart from the spaces trimmed at the ends.
    connect(edtCoddoc, &QLineEdit::textChanged, this, [this](const QString &t) { cbxDoc->setCurrentIndex(cbxDoc->findData(t.trimmed())); });
    // The handlers that run queries or throw EErro are wrapped in Protegido, because Qt does not
    // support exceptions leaving a slot.
    connect(edtModeloFiscal, &QComboBox::currentIndexChanged, this,
            Protegido(this, QStringLiteral("TListaFalhaNumeracao::edtModeloFiscalChange"), [this] { edtModeloFiscalChange(); }));
    connect(cbxNFe, &QCheckBox::toggled, this, [this] { cbxNFeClick(); });
    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TListaFalhaNumeracao::btnPesquisarClick"), [this] { btnPesquisarClick(); }));
    connect(btnImprimir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TListaFalhaNumeracao::btnImprimirClick"), [this] { btnImprimirClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });

    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    // the model first: choosing it clears the document's code
    MemoriaLocal.addInteger(QStringLiteral("edtModeloFiscal.ItemIndex"), [this] { return edtModeloFiscal->currentIndex(); },
                            [this](int i) { edtModeloFiscal->setCurrentIndex(i >= -1 && i < edtModeloFiscal->count() ? i : -1); });
    // Restoring edtCoddoc fires textChanged, which also selects the matching item in cbxDoc, so
    // the combo box needs no entry of its own.
    for (QLineEdit *e : {edtCoddoc, edtFilial, edtSerie})
        MemoriaLocal.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &t) { e->setText(t); });
    // Comes after the model, whose handler clears this tick for models other than 55.
    MemoriaLocal.addBoolean(QStringLiteral("cbxNFe.Checked"), [this] { return cbxNFe->isChecked(); }, [this](bool b) { cbxNFe->setChecked(b); });
    // Dates are stored in ISO form, as 2024-03-31, independent of the display format. A blank date
    // is stored as an empty text, which does not parse on the way back, so the box then keeps the
    // current date it was created with.
    for (QDateEdit *e : {edtAte, edtDe})
        MemoriaLocal.addText(e->objectName() + QStringLiteral(".Date"), [e] { return DataDaListaPreenchida(e) ? e->date().toString(Qt::ISODate) : QString(); },
                             [e](const QString &t) {
                                 const QDate d = QDate::fromString(t, Qt::ISODate);
                                 if (d.isValid())
                                     e->setDate(d);
                             });
    InicializarCustomizacao();
}

// The data source and the queries are members and die before the base class deletes its child
// widgets. Detaching the grid here keeps it from reaching a data source that no longer exists.
TListaFalhaNumeracao::~TListaFalhaNumeracao()
{
    grdDocumentos->setDataSource(nullptr);
}

// The form name is set before restoring, and again before saving, so that both work under the same
// object name.
void TListaFalhaNumeracao::RestaurarMemorias()
{
    TJanela::RestaurarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TListaFalhaNumeracao::GravarMemorias()
{
    TJanela::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

// Reloads the document list for the chosen model and reselects the document whose code is typed.
void TListaFalhaNumeracao::PreencherDocumentos()
{
    // No selection (-1) and the first entry, "00", both mean no restriction. Otherwise the code is
    // cut from the text: "55-Nota Fiscal Eletrônica" gives "55".
    const QString modelo = edtModeloFiscal->currentIndex() > 0 ? edtModeloFiscal->currentText().left(2) : QString();
    qryDocumentoPrincipal.close();
    // Documents with a null model or model '00' are left out in either case. The :Modelo parameter
    // is part of the text only when a model is chosen, which is why its value is set under the
    // same condition.
    qryDocumentoPrincipal.setSql(QStringLiteral("select descdoc, coddoc from DOCUMENT where coalesce(ModFiscal, '00') <> '00'")
                                 + (modelo.isEmpty() ? QString() : QStringLiteral(" and ModFiscal = :Modelo")) + QStringLiteral(" order by descdoc"));
    if (!modelo.isEmpty())
        qryDocumentoPrincipal.paramByName(QStringLiteral("Modelo")).setValue(modelo);
    qryDocumentoPrincipal.open();
    // Silences the combo box while its items are replaced, since clearing and refilling would
    // announce selections nobody made.
    const QSignalBlocker bloqueio(cbxDoc);
    cbxDoc->clear();
    // The description is shown and the code is kept as item data. Both are trimmed, because
    // findData compares whole strings and trailing spaces would defeat the match.
    for (qryDocumentoPrincipal.first(); !qryDocumentoPrincipal.eof(); qryDocumentoPrincipal.next())
        cbxDoc->addItem(qryDocumentoPrincipal.field(0).asString().trimmed(), qryDocumentoPrincipal.field(1).asString().trimmed());
    // Adding to an empty combo box selects its first item, so the selection has to be set again
    // from the code; an unknown or empty code leaves it blank.
    cbxDoc->setCurrentIndex(cbxDoc->findData(edtCoddoc->text().trimmed()));
}

// The code is cleared before the list is reloaded, because a document of the former model may not
// belong to the new one. PreencherDocumentos then finds no code and leaves the list unselected.
void TListaFalhaNumeracao::edtModeloFiscalChange()
{
    edtCoddoc->clear();
    PreencherDocumentos();
    const bool eletronica = edtModeloFiscal->currentText().left(2) == u"55";
    // The tick is removed as well as disabled: a disabled box can still be checked, and the search
    // reads its state. If it was set, removing it also closes the results through cbxNFeClick.
    if (!eletronica)
        cbxNFe->setChecked(false);
    cbxNFe->setEnabled(eletronica);
}

// The rows on screen were found under the other setting, so both queries are closed. Printing is
// refused until a new search is made.
void TListaFalhaNumeracao::cbxNFeClick()
{
    qryListaNumeros.close();
    qryUltimaNota.close();
}

// Period, branch and document are required, while the series may stay blank. The checks come
// before the queries are touched, so a refused search leaves the previous results in place.
void TListaFalhaNumeracao::btnPesquisarClick()
{
    TAmpulheta ampulheta;
    if (!DataDaListaPreenchida(edtDe) || !DataDaListaPreenchida(edtAte))
        throw EErro(QStringLiteral("Favor informar o período!"));
    if (edtFilial->text().trimmed().isEmpty())
        throw EErro(QStringLiteral("Favor informar a Filial!"));
    if (edtCoddoc->text().trimmed().isEmpty())
        throw EErro(QStringLiteral("Favor informar o documento!"));
    // Both ends are bound at midnight. For 01/03 to 31/03 the function receives 31/03 itself,
    // while the last-note query receives 01/04 and compares with "less than", so a note issued on
    // 31/03 at 15:00 is included.
    const QDateTime inicio(edtDe->date(), QTime(0, 0));
    const QDateTime fim(edtAte->date(), QTime(0, 0));
    qryListaNumeros.close();
    qryListaNumeros.paramByName(QStringLiteral("Filial")).setValue(edtFilial->text().trimmed());
    qryListaNumeros.paramByName(QStringLiteral("CODDOC")).setValue(edtCoddoc->text().trimmed());
    qryListaNumeros.paramByName(QStringLiteral("SERDOC")).setValue(edtSerie->text().trimmed());
    // The function takes the tick as the text S or N; the last-note query has no such parameter
    // and has its text changed instead.
    qryListaNumeros.paramByName(QStringLiteral("Emitidas")).setValue(cbxNFe->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    qryListaNumeros.paramByName(QStringLiteral("DataIni")).setValue(inicio);
    qryListaNumeros.paramByName(QStringLiteral("DataFim")).setValue(fim);

    QStringList linhas = QString::fromUtf8(kUltimaNota).split(u'\n');
    if (!cbxNFe->isChecked())
        for (QString &l : linhas)
            if (l.contains(QStringLiteral("/*NFe*/")))
                l.clear();
    qryUltimaNota.close();
    // The text is replaced while the query is closed, and the parameters are bound afterwards
    // because they belong to the new text.
    qryUltimaNota.setSql(linhas);
    qryUltimaNota.paramByName(QStringLiteral("Filial")).setValue(edtFilial->text().trimmed());
    qryUltimaNota.paramByName(QStringLiteral("CODDOC")).setValue(edtCoddoc->text().trimmed());
    // Series are compared after filling to three characters: "1" and "001" both become "001", and
    // a blank one becomes "000". A series longer than three characters finds no last note, since
    // the query requires a length of at most 3.
    qryUltimaNota.paramByName(QStringLiteral("SERDOC")).setValue(edtSerie->text().trimmed());
    qryUltimaNota.paramByName(QStringLiteral("DataIni")).setValue(inicio);
    // the last day is taken whole
    qryUltimaNota.paramByName(QStringLiteral("DataFimMais1")).setValue(fim.addDays(1));
    // Both queries must be open before the boxes are filled, as MostrarUltimaNota treats a closed
    // query like one without rows.
    qryListaNumeros.open();
    qryUltimaNota.open();
    MostrarUltimaNota();
}

// The query returns at most one row, the one with the highest number, which need not have the
// latest date. With no row all five boxes are emptied, so nothing from an earlier search remains.
void TListaFalhaNumeracao::MostrarUltimaNota()
{
    const bool ha = qryUltimaNota.isActive() && !qryUltimaNota.isEmpty();
    const auto texto = [&](const char *campo) { return ha ? qryUltimaNota.fieldByName(QString::fromUtf8(campo)).asString().trimmed() : QString(); };
    edtTipo->setText(texto("Tipo"));
    edtInterno->setText(texto("Interno"));
    edtNumero->setText(texto("Número"));
    // The date is shown without its time; a value that does not convert to a date is shown as the
    // text the database gave.
    const QDateTime emissao = ha ? qryUltimaNota.fieldByName(QString::fromUtf8("Emissão")).value().toDateTime() : QDateTime();
    edtEmissao->setText(emissao.isValid() ? emissao.date().toString(QStringLiteral("dd/MM/yyyy")) : texto("Emissão"));
    edtCadastro->setText(texto("Nome"));
}

// Prints the rows of the last search, not the filter now on screen: a branch changed since then
// has no effect until Pesquisar is pressed again. A closed query and an empty one get the same
// message.
void TListaFalhaNumeracao::btnImprimirClick()
{
    if (!qryListaNumeros.isActive() || qryListaNumeros.isEmpty())
        throw EErro(QString::fromUtf8("Não há nenhum registro para ser impresso!"));
    ImprimirLista(QString::fromUtf8("Lista Falha na Numeração"), qryListaNumeros);
}

// The main window is the parent, and the form deletes itself when closed, so nothing is returned
// to the caller. If the constructor throws for lack of a connection, MostrarForm is not reached.
void AbrirListaFalhaNumeracao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListaFalhaNumeracao(ui::mainWindow(), std::move(solicitante)));
}

}
