/*
 * Generates the ledger lines of a settlement row, lets the operator correct them in a grid, and
 * hands them over as plain structures. RefazerLctos has the accounting engine fill qryLcba2 from
 * the row in DataSetQuitacao; the grid and its cell editors work on that same set, and Linhas
 * copies it out. LinhasDaQuitacao runs the same path without showing the window. The source row,
 * the account, the type and the withheld amounts are members that must be set before generation.
 * Once lines exist they are kept, operator's changes included, until LimparLancamentos or a forced
 * recalculation.
 */
#include "Cb/EdicaoContabilizacao.h"

#include "Cb/motor/Motor.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Opened for the table's columns rather than for stored entries: the lines come from the engine,
// and RefazerLctos empties the set before filling it.
const QString kSqlDasLinhasDaRevisao = QStringLiteral("select * from lcba2 where a02_numlct=-1");

// True when the company parameter reads "S" after trimming and upper-casing, so " s " counts too.
// No data module or no such field means false. The parameters are opened if closed and stay open.
bool CentroDeCustoNaRevisao()
{
    if (!ModuloDados)
        return false;
    db::Dataset &p = ModuloDados->ParametrosEmpresa;
    if (!p.isActive())
        p.open();
    const db::Field *f = p.findField(QStringLiteral("UsarCentroDeCustoNaCtb"));
    return f && f->asString().trimmed().toUpper() == u"S";
}

// A column absent from the set reads as empty text, so callers need no check of their own.
QString TextoDaRevisao(db::Dataset &d, const char *coluna)
{
    const db::Field *f = d.findField(QString::fromLatin1(coluna));
    return f ? f->asString() : QString();
}

}

// Without the data module the controls are still built, but no query gets a connection and nothing
// is opened. The lookup fields are added before AbrirLinhas opens the line set at the end.
TEdicaoContabilizacao::TEdicaoContabilizacao(QWidget *dono, int tipo) : QDialog(dono), TipoContabilizacao(tipo)
{
    setObjectName(QStringLiteral("EdicaoContabilizacao"));
    setWindowTitle(QStringLiteral("Contabilização"));

    if (ModuloDados) {
        viewObra.setConnection(&ModuloDados->Empresa);
        viewObra.setLockType(db::LockType::ReadOnly);
        viewObra.setSql(QString::fromUtf8("select Nome,Número,Data,DataInicio from vObra order by Nome"));
        qryCentroCusto.setConnection(&ModuloDados->Empresa);
        qryCentroCusto.setLockType(db::LockType::ReadOnly);
        qryCentroCusto.setSql(QStringLiteral("select A09_DESCST, CONTACC from LCBA9 order by A09_DESCST"));
        qryLcba2.setConnection(&ModuloDados->Empresa);
    }
    qryLcba2.setLockType(db::LockType::BatchOptimistic);
    qryLcba2.setSql(kSqlDasLinhasDaRevisao);

    // Adds a calculated name column: the line's key is searched in another dataset, whose result
    // field is shown. For example, Descta takes the line's A02_CODCTA, finds it in the chart's
    // a01_codcta and shows a01_descta.
    const auto procura = [this](const char *nome, const char *chave, db::Dataset *tabela, const char *chaveDaTabela, const char *resultado,
                                int tamanho) {
        db::Field &f = qryLcba2.addField(QString::fromLatin1(nome), db::FieldType::String, tamanho);
        f.setKind(db::FieldKind::Lookup);
        f.keyFields = QString::fromLatin1(chave);
        f.lookupDataset = tabela;
        f.lookupKeyFields = QString::fromUtf8(chaveDaTabela);
        f.lookupResultField = QString::fromUtf8(resultado);
    };
    procura("Descta", "A02_CODCTA", MDConsultas ? &MDConsultas->qryPlanoContas : nullptr, "a01_codcta", "a01_descta", 60);
    procura("DESCCC", "CONTACC", &qryCentroCusto, "CONTACC", "A09_DESCST", 60);
    procura("NomeObra", "Obra", &viewObra, "Número", "Nome", 60);

    auto *coluna = new QVBoxLayout(this);
    grdLcba2 = new TGradeEdicao(this);
    grdLcba2->setObjectName(QStringLiteral("grdLcba2"));
    grdLcba2->setUseDatasetFields(false);
    // Each entry is field, width and title separated by tabs; only the lookup columns carry the
    // extra T. The order matters: eventFilter takes index 1 for Descta and index 0 for the
    // account, so a column inserted before them changes what Enter does.
    QStringList colunas{QStringLiteral("A02_CODCTA\t14\tConta"), QStringLiteral("Descta\t20\tDescrição\tT"),
                        QStringLiteral("Obra\t10\tObra"),        QStringLiteral("NomeObra\t30\tNome\tT"),
                        QStringLiteral("A02_D_C\t7\tD/C"),       QStringLiteral("A02_VALOR\t13\tValor"),
                        QStringLiteral("A02_HISTOR\t40\tHistórico"), QStringLiteral("A02_CODDOC\t20\tObservações")};
    // The cost centre is shown only where entries carry one; generated lines may still name it.
    if (CentroDeCustoNaRevisao())
        colunas << QStringLiteral("CONTACC\t20\tCentro de Custo") << QStringLiteral("DESCCC\t50\tDescrição\tT");
    grdLcba2->setSelected(colunas);
    // The cells the grid edits with the window's own controls: the side by name, the account,
    // the cost centre and the works picked from their lists (or typed).
    cbxDC = new TwwDBComboBox(this);
    cbxDC->setObjectName(QStringLiteral("cbxDC"));
    // Hidden here because the grid brings the control up over the cell being edited.
    cbxDC->hide();
    cbxDC->DefinirDataSource(&dtsLcba2);
    cbxDC->DefinirDataField(QStringLiteral("A02_D_C"));
    // Each item pairs the text shown with the value stored, so choosing "Débito" writes D to
    // A02_D_C.
    cbxDC->DefinirItens({QString::fromUtf8("Débito\tD"), QString::fromUtf8("Crédito\tC")});
    // Creates one search control bound to a column of the current line. It fills the member
    // pointer passed by reference, and the object name given here is the one the grid's control
    // list refers to.
    const auto pesquisa = [this](TDBEdicaoPesquisa *&c, const char *nome, const char *campo, db::Dataset *tabela, const char *chave,
                                 const QStringList &lista) {
        c = new TDBEdicaoPesquisa(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->hide();
        c->DefinirDataSource(&dtsLcba2);
        c->DefinirDataField(QString::fromLatin1(campo));
        c->LookupField = QString::fromUtf8(chave);
        c->Selected = lista;
        c->CanBeBlank = true;
        c->DefinirLookupTable(tabela);
    };
    pesquisa(cbxConta, "cbxConta", "A02_CODCTA", MDConsultas ? &MDConsultas->qryPlanoContas : nullptr, "a01_codcta",
             {QStringLiteral("a01_codcta\t14\tConta"), QString::fromUtf8("a01_descta\t40\tDescrição"), QStringLiteral("Natureza\t10\tNatureza")});
    pesquisa(cbxCentroCusto, "cbxCentroCusto", "CONTACC", &qryCentroCusto, "CONTACC",
             {QStringLiteral("CONTACC\t20\tCentro de Custo"), QString::fromUtf8("A09_DESCST\t50\tDescrição")});
    pesquisa(cbxObra, "cbxObra", "Obra", &viewObra, "Número",
             {QString::fromUtf8("Número\t10\tObra"), QStringLiteral("Nome\t30\tNome"), QStringLiteral("Data\t10\tData"),
              QString::fromUtf8("DataInicio\t10\tInício")});
    // Ties columns to editors by object name: these names must match those given to the controls
    // above. The cost centre entry is present even when its column is not shown.
    grdLcba2->setControlType({QStringLiteral("A02_CODCTA;CustomEdit;cbxConta;F"), QStringLiteral("A02_D_C;CustomEdit;cbxDC;F"),
                              QStringLiteral("CONTACC;CustomEdit;cbxCentroCusto;F"), QStringLiteral("Obra;CustomEdit;cbxObra;F")});
    grdLcba2->setDataSource(&dtsLcba2);
    // The grid receives its keys before the dialog does, so Enter inside it has to be caught by a
    // filter.
    grdLcba2->installEventFilter(this);
    coluna->addWidget(grdLcba2, 1);

    auto *botoes = new QHBoxLayout;
    lblRecalcular = new QLabel(QStringLiteral("<a href=\"#\">Recalcular lançamentos</a>"), this);
    lblRecalcular->setObjectName(QStringLiteral("lblRecalcular"));
    lblRecalcular->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(lblRecalcular, &QLabel::linkActivated, this, [this] {
        // Errors are shown here because an exception must not leave a slot and travel through Qt's
        // event loop.
        try {
            RefazerLctos(true);
        } catch (const std::exception &e) {
            MostrarExcecaoPadrao(e);
        }
    });
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    botoes->addWidget(lblRecalcular);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    coluna->addLayout(botoes);
    resize(900, 360);

    // The lookup sets are opened before the lines that take names from them, and the pick lists
    // are loaded last, once their tables are open.
    if (ModuloDados) {
        viewObra.open();
        qryCentroCusto.open();
        // The chart belongs to MDConsultas, so it is opened only if nobody has done so yet, and it
        // is left open.
        if (MDConsultas && !MDConsultas->qryPlanoContas.isActive()) {
            try {
                MDConsultas->qryPlanoContas.open();
            } catch (const std::exception &) {
                // a company without a chart: the account is typed, and the check refuses it
            }
        }
        AbrirLinhas();
        cbxConta->CarregarLista();
        cbxCentroCusto->CarregarLista();
        cbxObra->CarregarLista();
    }
}

TEdicaoContabilizacao::~TEdicaoContabilizacao()
{
    // The grid is a child widget, deleted by the base class destructor after this class's members
    // are gone. Detaching it now keeps it from reaching a destroyed data source.
    grdLcba2->setDataSource(nullptr);
}

// Clearing the flag is what makes the next plain call of RefazerLctos generate again.
void TEdicaoContabilizacao::LimparLancamentos()
{
    qryLcba2.close();
    AbrirLinhas();
    LancamentosGerados = false;
}

// For a settlement with nothing withheld: the amounts keep their defaults, the four categories are
// "0", and the window's own type is used.
std::vector<TLinhaContabil> TEdicaoContabilizacao::LinhasDaQuitacao(db::Dataset &linha, int conta)
{
    ctb::TContabilizacao::TValoresDaRevisao nada;
    nada.CategoriaTributos = nada.CategoriaCSLL = nada.CategoriaCOFINS = nada.CategoriaPIS = QStringLiteral("0");
    return LinhasDaQuitacao(TipoContabilizacao, linha, conta, nada);
}

// The type and the source row are put back afterwards, whereas CodConta and the withheld values
// stay as this call set them.
std::vector<TLinhaContabil> TEdicaoContabilizacao::LinhasDaQuitacao(int tipo, db::Dataset &linha, int conta,
                                                                    const ctb::TContabilizacao::TValoresDaRevisao &retido)
{
    LimparLancamentos();
    DataSetQuitacao = &linha;
    CodConta = conta;
    ValorTF = retido.Tributos;
    ValorCSLL = retido.CSLL;
    ValorCOFINS = retido.COFINS;
    ValorPIS = retido.PIS;
    CategoriaTF = retido.CategoriaTributos;
    CategoriaCSLL = retido.CategoriaCSLL;
    CategoriaCOFINS = retido.CategoriaCOFINS;
    CategoriaPIS = retido.CategoriaPIS;
    const int proprio = TipoContabilizacao;
    TipoContabilizacao = tipo;
    // no window shown: no box either, inside the caller's transaction
    SemJanela_ = true;
    // Must run on both the normal and the failing path; otherwise the window would keep a borrowed
    // type and a pointer to a row it doesn't own.
    const auto devolver = [&] {
        SemJanela_ = false;
        TipoContabilizacao = proprio;
        DataSetQuitacao = nullptr; // the caller's row goes with its transaction
    };
    try {
        // Generates without forcing, since LimparLancamentos has just reset the flag.
        RefazerLctos();
    } catch (...) {
        devolver();
        throw;
    }
    // Linhas reads only qryLcba2, so the source row can be released before it runs.
    devolver();
    return Linhas();
}

void TEdicaoContabilizacao::AbrirLinhas()
{
    qryLcba2.open();
    // the number is the settlement's to give when it posts them
    if (db::Field *f = qryLcba2.findField(QStringLiteral("A02_NUMLCT")))
        f->setRequired(false);
}

// A plain call returns at once when lines already exist, keeping the operator's corrections; with
// recalcular true they are discarded and rebuilt. Raises when no settlement row is set.
void TEdicaoContabilizacao::RefazerLctos(bool recalcular)
{
    if (!recalcular && LancamentosGerados)
        return;
    if (!DataSetQuitacao)
        throw EErro(QStringLiteral("Não há quitação para contabilizar"));
    // the rules' and templates' errors shown once when the lines are built
    TErrosDoLancamentoNaTela erros;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The grid would otherwise follow every deletion and insertion. Both exits must enable the
    // controls and restore the cursor, since each of these calls is counted.
    qryLcba2.disableControls();
    try {
        // A half-edited line is dropped, not posted, as all lines are about to go.
        if (qryLcba2.isEditing())
            qryLcba2.cancel();
        qryLcba2.first();
        // Removing a row leaves the set on a neighbouring one, so the loop needs no move of its
        // own.
        while (!qryLcba2.isEmpty())
            qryLcba2.remove();
        ctb::TContabilizacao::TValoresDaRevisao v;
        v.Tributos = ValorTF;
        v.CSLL = ValorCSLL;
        v.COFINS = ValorCOFINS;
        v.PIS = ValorPIS;
        v.CategoriaTributos = CategoriaTF;
        v.CategoriaCSLL = CategoriaCSLL;
        v.CategoriaCOFINS = CategoriaCOFINS;
        v.CategoriaPIS = CategoriaPIS;
        ctb::TContabilizacao::GerarLancamentosDaRevisao(TipoContabilizacao, *DataSetQuitacao, qryLcba2, CodConta, v);
    } catch (...) {
        qryLcba2.enableControls();
        QApplication::restoreOverrideCursor();
        throw;
    }
    qryLcba2.first();
    qryLcba2.enableControls();
    QApplication::restoreOverrideCursor();
    // Set only after the engine has finished, so a first generation that fails is tried again on
    // the next call.
    LancamentosGerados = true;
    // Comes after the cursor is restored, so the message box does not open under the wait cursor.
    if (!SemJanela_)
        AvisarDescontoSemConta();
}

void TEdicaoContabilizacao::AvisarDescontoSemConta()
{
    // Only an ordinary settlement has a discount line, and the engine leaves it out when the
    // discount has no account: the entry then goes at the value paid.
    if (TipoContabilizacao != 0 || !DataSetQuitacao)
        return;
    const db::Field *f = DataSetQuitacao->findField(QStringLiteral("DESCONTO"));
    const double desconto = f && !f->isNull() ? f->asFloat() : 0;
    // Less than half a cent counts as no discount, as does a null or missing field. A discount of
    // 0.004 passes silently; 1234.5 without a discount line is reported as "1.234,50".
    if (desconto <= 0.005)
        return;
    // The discount line is recognised by its Tipo text, which must stay equal to what the engine
    // writes there.
    for (const TLinhaContabil &l : Linhas())
        if (l.Tipo == QString::fromUtf8("Desconto na quitação"))
            return;
    MensagemAdvertencia(QString::fromUtf8("O desconto de R$ %1 não tem conta contábil: nem a sua categoria nem a empresa definem uma. "
                                          "A quitação será contabilizada pelo valor pago, sem o desconto.")
                            .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(desconto, 'f', 2)));
}

// A closed set gives an empty list. A line still being edited is posted first, so the value just
// typed is included.
std::vector<TLinhaContabil> TEdicaoContabilizacao::Linhas()
{
    std::vector<TLinhaContabil> linhas;
    if (!qryLcba2.isActive())
        return linhas;
    if (qryLcba2.isEditing())
        qryLcba2.post();
    // The walk moves the set's current row; the bookmark returns the operator to the line they
    // were on.
    const db::Bookmark marca = qryLcba2.bookmark();
    for (qryLcba2.first(); !qryLcba2.eof(); qryLcba2.next()) {
        TLinhaContabil l;
        l.Conta = TextoDaRevisao(qryLcba2, "A02_CODCTA").trimmed();
        const QString lado = TextoDaRevisao(qryLcba2, "A02_D_C").trimmed().toUpper();
        // Only the first letter is kept, in upper case: "d" becomes D. An empty side gives a null
        // character, not a default side.
        l.DebitoCredito = lado.isEmpty() ? QChar() : lado.at(0);
        l.Valor = qryLcba2.fieldByName(QStringLiteral("A02_VALOR")).asFloat();
        l.Historico = TextoDaRevisao(qryLcba2, "A02_HISTOR");
        l.Tipo = TextoDaRevisao(qryLcba2, "Tipo").trimmed();
        l.CentroDeCusto = TextoDaRevisao(qryLcba2, "CONTACC").trimmed();
        l.Observacoes = TextoDaRevisao(qryLcba2, "A02_CODDOC").trimmed();
        l.Cadastro = qryLcba2.fieldByName(QStringLiteral("NUMCAD")).asInteger();
        l.Obra = qryLcba2.fieldByName(QStringLiteral("Obra")).asInteger();
        linhas.push_back(l);
    }
    if (marca && qryLcba2.bookmarkValid(marca))
        qryLcba2.gotoBookmark(marca);
    return linhas;
}

// Type 2 is dated by DATASIT, every other type by DATAPGTO. With no open row, or a missing or null
// field, the result is an invalid date.
QDate TEdicaoContabilizacao::Data() const
{
    if (!DataSetQuitacao || !DataSetQuitacao->isActive())
        return {};
    const db::Field *f = DataSetQuitacao->findField(TipoContabilizacao == 2 ? QStringLiteral("DATASIT") : QStringLiteral("DATAPGTO"));
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}

void TEdicaoContabilizacao::btnOkClick()
{
    try {
        // Posts the cell still being edited so that the check sees it. If posting or the check
        // raises EErro, the message is shown and the window stays open for correction.
        if (qryLcba2.isEditing())
            qryLcba2.post();
        ctb::TContabilizacao::ValidarLancamento(qryLcba2, Data(), 0, false);
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
        return;
    }
    ui::setModalResult(this, int(ui::ModalResult::Ok));
    done(int(ui::ModalResult::Ok));
}

bool TEdicaoContabilizacao::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on the description of a line without account leaves the grid for the next control.
    if (objeto == grdLcba2 && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && grdLcba2->selectedIndex() == 1
            && qryLcba2.isActive() && TextoDaRevisao(qryLcba2, "A02_CODCTA").trimmed().isEmpty()) {
            // Puts the grid back on the account column before focus leaves it. Returning true then
            // consumes the key, so the grid does not act on it as well.
            grdLcba2->setSelectedIndex(0);
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Without this, Enter in another control would reach QDialog, which presses the default button and
// so would confirm the entry.
void TEdicaoContabilizacao::keyPressEvent(QKeyEvent *tecla)
{
    // Enter outside the grid moves on to the next control; a button with the focus is pressed.
    QWidget *foco = focusWidget();
    // The focus may be on a cell editor inside the grid, hence the test for descendants as well as
    // for the grid itself.
    const bool naGrade = foco && (foco == grdLcba2 || grdLcba2->isAncestorOf(foco));
    if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && !naGrade && !qobject_cast<QPushButton *>(foco)) {
        tecla->accept();
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(tecla);
}
