/*
 * Takes a fiscal book from the operator's options to its printed sheets. TLivroFiscal builds the
 * options page, stores its values, and hands period, branch and filter to the queries of a
 * TLivroFiscalVisualizacao, with the variables the head prints. When pages are prepared, that form
 * computes the book first, working from rows that LinhasDaConsulta reads once, and then lets the
 * base class go on. TLinhasDoLivro offers computed lines to the bands as a dataset held in memory.
 * The layout functions refer to the datasets Livro and Empresa and to the variables by name, so a
 * renaming must be made on both sides.
 */
#include "fiscal/livros/LivroFiscal.h"

#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/settings/Storage.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

namespace fiscal {

TLinhasDoLivro::TLinhasDoLivro(const QString &nome, std::vector<TLinhaDoLivro> linhas) : ReportDataset(nome), linhas_(std::move(linhas)) {}

// Answers false both for a book without lines and for a name that is no column, and leaves valor
// untouched in either case. The method is const, so the remembered places live in mutable members.
bool TLinhasDoLivro::fieldValue(const QString &campo, QVariant &valor) const
{
    if (linhas_.empty())
        return false;
    // a footer printed after the walk reads the last line
    const TLinhaDoLivro &l = linhas_[std::min(atual_, linhas_.size() - 1)];
    // the places of the names asked, kept while the lines share one list of columns
    if (l.Colunas != colunasDosLugares_) {
        // Places are positions in one particular list of columns. A line with another list makes
        // them all wrong, so they are dropped together and found again as names are asked.
        colunasDosLugares_ = l.Colunas;
        lugares_.clear();
    }
    auto lugar = lugares_.constFind(campo);
    if (lugar == lugares_.constEnd()) {
        // A miss is remembered too, as -1, so an unknown name costs one search and not one a line.
        // The key is the spelling asked: "Folha" and "FOLHA" take two entries that lead to the
        // same column.
        int achado = -1;
        for (qsizetype i = 0; i < l.Colunas.size(); ++i)
            if (l.Colunas[i].compare(campo, Qt::CaseInsensitive) == 0) {
                achado = int(i);
                // With two columns of the same name, the leftmost one answers.
                break;
            }
        lugar = lugares_.insert(campo, achado);
    }
    if (*lugar < 0)
        return false;
    // A line with fewer values than columns gives an invalid QVariant here instead of reading past
    // the end, and the field still counts as found.
    valor = l.Valores.value(*lugar);
    return true;
}

// The first line speaks for all: columns that only later lines carry can be read by name but are
// not listed.
QStringList TLinhasDoLivro::fieldNames() const
{
    return linhas_.empty() ? QStringList() : linhas_.front().Colunas;
}

namespace {

// The branch's head: its name, the company's CNPJ root with the branch's establishment, its
// state registration, and whether the company's fiscal data carry IPI.
const char *const kEmpresa =
    "select f.DESCFIL as Firma, substring(coalesce(p.CGC, ''), 1, 8) + coalesce(f.ESTAB, '') as CNPJ, f.INCEST as [Inscrição],\n"
    "  case when upper(coalesce(p.DadosFiscaisEmCompraVenda, '')) like '%IPI%' then 1 else 2 end as UsaIPI,\n"
    "  f.CIDADE as CIDADE, f.ESTADO as ESTADO, f.ENDERECO as ENDERECO, f.DESCFIL as NOME\n"
    "from FILIAL f cross join PEMPRESA p where f.FILIAL = :FILIAL";

}

TLivroFiscalVisualizacao::TLivroFiscalVisualizacao(QWidget *dono, const QString &nome, const QString &titulo, const QStringList &principal)
    : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(nome);
    setWindowTitle(titulo + QStringLiteral(" - Visualização"));
    // the operator's own connection: what the operator may read, never the administrator's
    if (ModuloDados) {
        Principal.setConnection(&ModuloDados->Empresa);
        Empresa.setConnection(&ModuloDados->Empresa);
    }
    for (db::Dataset *d : {&Principal, &Empresa}) {
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
    }
    Principal.setSql(principal);
    // The alias Inscrição has accents, and the head's memo asks for it by that spelling, so the
    // statement has to be decoded as UTF-8.
    Empresa.setSql(QString::fromUtf8(kEmpresa));
    Consultas << &Principal << &Empresa;
    // The name is released before it is given to Principal, so that "frpCampos" stands for this
    // book's main query.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Principal);
    Relatorio.addDataset(QStringLiteral("Empresa"), Empresa);
}

// Opens the main query if nobody has, and copies every row into memory. Parameters and filter must
// therefore be in place before the first call; later changes to them do not reach the rows already
// kept. The reference returned is to the form's own vector.
const std::vector<TLinhaDoLivro> &TLivroFiscalVisualizacao::LinhasDaConsulta()
{
    if (lidas_)
        return linhas_;
    if (!Principal.isActive())
        Principal.open();
    QStringList colunas;
    for (int i = 0; i < Principal.fieldCount(); ++i)
        colunas << Principal.field(i).fieldName();
    for (Principal.first(); !Principal.eof(); Principal.next()) {
        TLinhaDoLivro l;
        // Every row takes a copy of the same QStringList, which Qt shares without duplicating the
        // names. That also keeps the comparison of columns in TLinhasDoLivro::fieldValue cheap.
        l.Colunas = colunas;
        l.Valores.reserve(colunas.size());
        for (int i = 0; i < Principal.fieldCount(); ++i)
            l.Valores << Principal.field(i).value();
        linhas_.push_back(std::move(l));
    }
    // A flag and not a test for emptiness: a query without rows is also read just once.
    lidas_ = true;
    return linhas_;
}

// The book has to be computed before the base class prepares the pages, since the bands print what
// Calcular publishes. The flag is set after Calcular returns, so a computation left by an
// exception is not taken as done.
bool TLivroFiscalVisualizacao::PrepararPaginas(report::PageSink &destino)
{
    if (!calculado_) {
        Calcular();
        calculado_ = true;
    }
    return TVisualizacaoDeRelatorio::PrepararPaginas(destino);
}

// Builds the options page from the grid's row 4 down. The period takes one row, the branch two and
// the first sheet two, so a derived book adds its own controls from row 9, or from row 8 when
// comPeriodo is false. In that case both date fields stay null, which the other methods test
// before using them.
TLivroFiscal::TLivroFiscal(QWidget *dono, const QString &nome, const QString &titulo, const QString &campos,
                           std::unique_ptr<TSolicitante> solicitante, bool comPeriodo)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(nome);
    setWindowTitle(titulo);
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(campos);
    // A book may pass no statement for the filter's fields; Campos then stays closed.
    if (!campos.isEmpty())
        Campos.open();
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    if (comPeriodo) {
        edtDataInicial = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDataInicial"), 1950);
        edtDataFinal = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDataFinal"), 1950);
        // the current month of the server's date until the operator's choice is restored
        const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
        // On 10 February of a leap year this proposes the 1st to the 29th; daysInMonth gives the
        // right last day for each month.
        edtDataInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
        edtDataFinal->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
        auto *periodo = new QGroupBox(QString::fromUtf8("Período"), pgnOpcoes);
        periodo->setObjectName(QStringLiteral("grpPeriodo"));
        auto *l = new QGridLayout(periodo);
        auto *de = new QLabel(QStringLiteral("Data inicial :"), periodo);
        de->setBuddy(edtDataInicial);
        auto *ate = new QLabel(QStringLiteral("Data final :"), periodo);
        ate->setBuddy(edtDataFinal);
        l->addWidget(de, 0, 0);
        l->addWidget(ate, 0, 1);
        l->addWidget(edtDataInicial, 1, 0);
        l->addWidget(edtDataFinal, 1, 1);
        if (grade)
            grade->addWidget(periodo, linha_, 0);
        ++linha_;
        modelos::GuardarDatas(MemoriaLocal, {edtDataFinal, edtDataInicial});
    }

    edtFilial = new TEdicao(pgnOpcoes);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    edtFilial->setMaxLength(3);
    edtFilial->setMaximumWidth(60);
    cbxFilial = new TDBEdicaoPesquisa(pgnOpcoes);
    cbxFilial->setObjectName(QStringLiteral("cbxFilial"));
    cbxFilial->LookupField = QStringLiteral("FILIAL");
    cbxFilial->Selected = {QStringLiteral("DESCFIL\t30\tFilial")};
    cbxFilial->CanBeBlank = true;
    // The code box and the list are linked in both directions, so each needs the other to exist
    // before the links are made.
    cbxFilial->DefinirLinkEdit(edtFilial);
    edtFilial->DefinirLinkCombo(cbxFilial);
    qryFilial.setSql(QStringLiteral("SELECT FILIAL,DESCFIL FROM FILIAL"));
    // Without a connection the list gets no lookup table, but the page is still built and a branch
    // code can be typed in the box.
    if (ModuloDados && ModuloDados->Empresa.isConnected()) {
        qryFilial.setConnection(&ModuloDados->Empresa);
        qryFilial.setLockType(db::LockType::ReadOnly);
        qryFilial.open();
        cbxFilial->DefinirLookupTable(&qryFilial);
    }
    // Loaded is called by hand on both controls once their links, and the lookup table if there is
    // one, are set.
    edtFilial->Loaded();
    cbxFilial->Loaded();
    cbxFilial->setCurrentIndex(-1);
    auto *rotulo = new QLabel(QStringLiteral("Filial"), pgnOpcoes);
    rotulo->setBuddy(edtFilial);
    auto *caixas = new QHBoxLayout;
    caixas->addWidget(edtFilial);
    caixas->addWidget(cbxFilial, 1);
    if (grade) {
        grade->addWidget(rotulo, linha_, 0);
        grade->addLayout(caixas, linha_ + 1, 0);
    }
    // The count advances even when the page has no grid, so ProximaLinha keeps the same meaning
    // either way.
    linha_ += 2;
    MemoriaLocal.addText(QStringLiteral("edtFilial.Text"), [this] { return edtFilial->text(); }, [this](const QString &t) { edtFilial->setText(t); });

    edtPagIni = CaixaDeNumero(QStringLiteral("edtPagIni"), QStringLiteral("Página inicial"), 1, 999999, 1);

    // no order to choose: the statement's own; the book's head stands for the generated title
    lblOrdem->hide();
    clbCampos->hide();
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
    for (QCheckBox *c : {cbxEmpresa, cbxIdentificacao, cbxData, cbxHora, cbxOpcoes, cbxPagina})
        c->setChecked(true);
    edtTitulo->clear();
}

TLivroFiscal::~TLivroFiscal()
{
    // The list is a child widget, deleted by the QObject base after this class's members are gone,
    // so it outlives qryFilial. Detaching it here keeps it from holding a pointer to a destroyed
    // dataset.
    cbxFilial->DefinirLookupTable(nullptr);
}

// Puts the caption in the next free row and the box in the one below, then moves the count two
// rows on. The box is stored under its name plus ".Value", so nome must be unique within the book.
QSpinBox *TLivroFiscal::CaixaDeNumero(const QString &nome, const QString &rotulo, int minimo, int maximo, int padrao)
{
    auto *caixa = new QSpinBox(pgnOpcoes);
    caixa->setObjectName(nome);
    // The range goes before the value: a new QSpinBox stops at 99, and a larger default set first
    // would be cut to that.
    caixa->setRange(minimo, maximo);
    caixa->setValue(padrao);
    auto *r = new QLabel(rotulo, pgnOpcoes);
    r->setBuddy(caixa);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(r, linha_, 0);
        grade->addWidget(caixa, linha_ + 1, 0, Qt::AlignLeft);
    }
    linha_ += 2;
    MemoriaLocal.addText(nome + QStringLiteral(".Value"), [caixa] { return QString::number(caixa->value()); },
                         [caixa](const QString &t) {
                             bool ok = false;
                             const int v = t.toInt(&ok);
                             // Stored text that is not a whole number leaves the default in place;
                             // a number outside the range is brought to the nearest limit by the
                             // spin box.
                             if (ok)
                                 caixa->setValue(v);
                         });
    return caixa;
}

// Runs after the controls have registered their entries, and replaces the constructor's defaults
// with what was stored. The object name is the form name, here and in GravarMemorias, so renaming
// a book's window loses its stored options.
void TLivroFiscal::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TLivroFiscal::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

void TLivroFiscal::NomearCamposDoFiltro(const QStringList &colunas)
{
    // Fields and columns pair by position, so colunas must follow the order of CamposDoFiltro. The
    // shorter of the two ends the walk, and fields beyond it keep the name they had.
    for (size_t i = 0; i < CamposDoFiltro.size() && i < size_t(colunas.size()); ++i)
        CamposDoFiltro[i].NomeCompleto = QStringLiteral("f.") + CitarIdentificadorSQL(colunas[qsizetype(i)]);
}

void TLivroFiscal::PassarParametros()
{
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    const QString filial = edtFilial->text().trimmed();
    // Each dataset of the form is offered the same values and takes those whose parameters its
    // statement names. The head's query thus gets the branch although it has no period.
    for (db::Dataset *d : tela->DataSets()) {
        if (edtDataInicial)
            if (db::Param *p = d->params().find(QStringLiteral("DATAINI")))
                p->setValue(QDateTime(edtDataInicial->date(), QTime(0, 0)));
        // the fiscal rows take the last day whole
        if (edtDataFinal)
            if (db::Param *p = d->params().find(QStringLiteral("DATAFIM")))
                p->setValue(QDateTime(edtDataFinal->date(), QTime(0, 0)));
        if (db::Param *p = d->params().find(QStringLiteral("FILIAL")))
            p->setValue(filial);
    }
}

void TLivroFiscal::PrepararTelaDeVisualizacao()
{
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    report::Variables &v = tela->Relatorio.variables();
    // One test covers both fields, since the constructor creates the two dates together. A book
    // without a period gets neither variable from here.
    if (edtDataInicial) {
        v.setValue(QStringLiteral("DATAINI"), edtDataInicial->date().toString(QStringLiteral("dd/MM/yyyy")));
        v.setValue(QStringLiteral("DATAFIM"), edtDataFinal->date().toString(QStringLiteral("dd/MM/yyyy")));
    }
    v.setValue(QStringLiteral("PAGINI"), edtPagIni->value());
    // An expression and not a value, because it depends on the page being printed: with a first
    // sheet of 15, page 1 prints 15 and page 3 prints 17.
    v.setExpression(QStringLiteral("PAGINA"), QStringLiteral("[PAGINI] + [PAGE#] - 1"));
}

// Turns the operator's filter into a condition with parameters and writes it at the markers.
// Without a filter the statement is left alone, and the markers stay in it as plain SQL comments.
void TLivroFiscal::AplicarFiltroNaQueryPrincipal()
{
    db::Dataset &q = ObterQueryPrincipal();
    const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    if (texto.isEmpty())
        return;
    const TCondicaoParametrizada condicao = ParametrizarCondicao(MontarFiltroSQL(texto, CamposDoFiltroComExtras()));
    if (condicao.texto.isEmpty())
        return;
    QString sql = q.sqlText();
    // The parentheses hold the operator's condition together: with "a or b" the statement's own
    // conditions still apply to both sides. A replaced marker is gone from the text, so another
    // filter has to start from the statement as first set.
    sql.replace(QStringLiteral("/*WHERE*/"), u' ' + LigacaoDoFiltro + QStringLiteral(" (") + condicao.texto + QStringLiteral(") "), Qt::CaseInsensitive);
    q.close();
    q.setSql(sql);
    // Values go in last, since the condition's parameters only enter the query with the new text.
    PassarValoresDoFiltro(q, condicao);
}

QString TLivroFiscal::DescricaoDasOpcoes()
{
    if (!edtDataInicial)
        return {};
    return QString::fromUtf8("Período: De %1 a %2")
        .arg(edtDataInicial->date().toString(QStringLiteral("dd/MM/yyyy")), edtDataFinal->date().toString(QStringLiteral("dd/MM/yyyy")));
}

// The name must match exactly, case and accents included, unlike the fields of TLinhasDoLivro. The
// table must not be empty, because an unknown name falls back to its front. The reference returned
// points into the caller's table.
const TColunaDoLivro &ColunaDoLivro(std::span<const TColunaDoLivro> colunas, const char *nome)
{
    for (const TColunaDoLivro &c : colunas)
        if (qstrcmp(c.nome, nome) == 0)
            return c;
    return colunas.front();
}

// Uses the same x and width as ColunasDasLinhas, so one table keeps captions and values in line.
// Money and aliquots go right, text and dates left.
void CabecalhosDasColunas(report::Band &cab, std::span<const TColunaDoLivro> colunas, double y, double altura)
{
    for (const TColunaDoLivro &c : colunas)
        Texto(cab, QStringLiteral("Cab") + QString::fromUtf8(c.nome), QRectF(c.x, y, c.largura, altura), QString::fromUtf8(c.cabecalho), 6.5, true,
              (c.formato == 1 || c.formato == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
}

void ColunasDasLinhas(report::Band &dados, std::span<const TColunaDoLivro> colunas)
{
    for (const TColunaDoLivro &c : colunas) {
        const QString nome = QString::fromUtf8(c.nome);
        // A column named CFOP reads [Livro."CFOP"]. "Contábil" still gets its memo, in place and
        // with its format, but with no expression.
        const QString expressao = nome == u"Contábil" ? QString() : QStringLiteral("[Livro.\"%1\"]").arg(nome);
        report::Memo &m = c.formato == 1 ? Valor(dados, QStringLiteral("Det") + nome, QRectF(c.x, 0, c.largura, 11), expressao)
                                         : Texto(dados, QStringLiteral("Det") + nome, QRectF(c.x, 0, c.largura, 11), expressao);
        // Money already has its alignment and mask from Valor, and text prints as it comes, so
        // only aliquots and dates are adjusted here.
        if (c.formato == 2) {
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
            m.setDisplayFormat(report::DisplayFormat::number(QStringLiteral("0.00")));
        } else if (c.formato == 3) {
            m.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yy")));
        }
    }
}

report::Band &FolhasDoLivro(report::Page &pagina, double topo, double largura, const QString &banda, double altura)
{
    report::Band &folha = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndFolha"), QRectF(0, topo, largura, 1));
    // A page starts where "Folha" changes from one line to the next: lines with 1, 1, 2 make two
    // pages. The lines must come grouped by sheet, for a number that returns after another would
    // open a new page again.
    folha.setCondition(QStringLiteral("[Livro.\"Folha\"]"));
    folha.setStartNewPage(true);
    report::Band &linhas = pagina.addBand(report::BandType::MasterData, banda, QRectF(0, topo + 10, largura, altura));
    // The band finds its lines by this name, so the book has to publish its TLinhasDoLivro as
    // "Livro".
    linhas.setDataset(QStringLiteral("Livro"));
    return linhas;
}

// The title stands at 44 and the four lines at 53, 62, 71 and 80, so the head must be at least 89
// high. The title is level with the period of CabecalhoDoLivro, which takes the left 60% of the
// width; x should lie beyond it.
void LegendaDosValoresFiscais(report::Band &cab, double x)
{
    Texto(cab, QStringLiteral("memLegenda"), QRectF(x, 44, 350, 9), QString::fromUtf8("(a) CÓDIGO DE VALORES FISCAIS"), 6, true);
    const char *const legenda[] = {"1- Operações com crédito de imposto", "2- Operações sem crédito de imposto - Isentas ou não tributadas",
                                   "3- Operações sem crédito de imposto - Outras", "4- Substituição tributária / Diferencial de alíquota"};
    for (int i = 0; i < 4; ++i)
        Texto(cab, QStringLiteral("memLegenda%1").arg(i + 1), QRectF(x, 53 + 9 * i, 350, 9), QString::fromUtf8(legenda[i]), 6);
}

// Every memo of these helpers is made here, so the books' font is chosen in one place. The
// reference returned lets the caller change alignment or format afterwards, as Valor does.
report::Memo &Texto(report::Band &banda, const QString &nome, const QRectF &caixa, const QString &texto, double tamanho, bool negrito,
                    Qt::Alignment alinhamento)
{
    report::Memo &m = banda.addMemo(nome, caixa, texto);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(tamanho);
    f.setBold(negrito);
    m.setFont(f);
    m.setAlignment(alinhamento);
    return m;
}

report::Memo &Valor(report::Band &banda, const QString &nome, const QRectF &caixa, const QString &texto, double tamanho, bool negrito)
{
    report::Memo &m = Texto(banda, nome, caixa, texto, tamanho, negrito, Qt::AlignRight | Qt::AlignTop);
    m.setDisplayFormat(report::DisplayFormat::number(QStringLiteral("#,##0.00")));
    return m;
}

// Places its memos by fractions of the width: at 1000, the second row gives 0 to 400 to the
// registration, 400 to 700 to the CNPJ and 700 to 1000 to the book's number. The last row ends at
// 55, so altura must be at least that, plus whatever captions the book adds below.
report::Band &CabecalhoDoLivro(report::Page &pagina, const QString &livro, double largura, double altura, bool comLivro)
{
    report::Band &b = pagina.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, largura, altura));
    Texto(b, QStringLiteral("memLivro"), QRectF(0, 0, largura, 16), livro, 12, true, Qt::AlignHCenter | Qt::AlignTop);
    Texto(b, QStringLiteral("memFirma"), QRectF(0, 20, largura * 0.6, 11), QString::fromUtf8("Firma : [Empresa.\"Firma\"]"), 8);
    Texto(b, QStringLiteral("memFolha"), QRectF(largura * 0.6, 20, largura * 0.4, 11), QStringLiteral("Folha : [PAGINA]"), 8, false,
          Qt::AlignRight | Qt::AlignTop);
    Texto(b, QStringLiteral("memInscricao"), QRectF(0, 32, largura * 0.4, 11), QString::fromUtf8("Insc. Est. : [Empresa.\"Inscrição\"]"), 8);
    Texto(b, QStringLiteral("memCNPJ"), QRectF(largura * 0.4, 32, largura * 0.3, 11), QStringLiteral("CNPJ (MF) : [Empresa.\"CNPJ\"]"), 8);
    // TLivroFiscal does not set ORDEMDOLIVRO with its other variables; a book that asks for this
    // memo has to supply it.
    if (comLivro)
        Texto(b, QStringLiteral("memOrdem"), QRectF(largura * 0.7, 32, largura * 0.3, 11), QStringLiteral("Livro : [ORDEMDOLIVRO]"), 8, false,
              Qt::AlignRight | Qt::AlignTop);
    Texto(b, QStringLiteral("memPeriodo"), QRectF(0, 44, largura * 0.6, 11), QString::fromUtf8("Mês ou Período/Ano : [DATAINI] a [DATAFIM]"), 8);
    return b;
}

}
