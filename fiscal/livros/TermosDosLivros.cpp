/*
 * Builds the opening and closing terms of a fiscal book and shows them in a report preview. The
 * options window gathers what the operator typed, PrepararTelaDeVisualizacao copies it into the
 * preview as one TOpcoesDosTermos, and the preview's Calcular combines it with the branch's row
 * through LinhasDosTermos. The resulting lines become the report dataset "Livro", which the layout
 * drawn in the preview's constructor reads by column name. The options must therefore be in place
 * before Calcular runs, and the column names must agree between the lines and the layout.
 */
#include "fiscal/livros/TermosDosLivros.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace fiscal {

namespace {

// Names for the values that LinhasDosTermos lists, paired by position alone: 18 names here, 18
// values there. A column inserted in one list and not at the same place in the other shifts what
// the layout prints from there on. The layout looks the names up as spelled here.
const QStringList &ColunasDosTermos()
{
    static const QStringList c{QStringLiteral("Folha"),     QStringLiteral("FolhaImpressa"), QStringLiteral("Livro"),    QStringLiteral("Modelo"),
                               QStringLiteral("NumeroDeOrdem"), QStringLiteral("Termo"),   QStringLiteral("Texto"),    QStringLiteral("Nome"),
                               QStringLiteral("Endereco"),  QStringLiteral("Municipio"),   QStringLiteral("Estado"),   QStringLiteral("Registro"),
                               QStringLiteral("NumeroDoRegistro"), QStringLiteral("Arquivamento"), QStringLiteral("Inscricao"), QStringLiteral("CNPJ"),
                               QStringLiteral("LocalEData"), QStringLiteral("Representante")};
    return c;
}

}

// Termo decides how many lines come back: 0 gives the opening and then the closing, 1 the opening
// alone, 2 the closing alone. Both tests are exclusions, so a value outside 0 to 2 gives both
// terms as well.
std::vector<TLinhaDoLivro> LinhasDosTermos(const TOpcoesDosTermos &o, const TLinhaDoLivro &empresa, const QDate &hoje)
{
    const std::vector<TLivroDoTermo> &livros = LivrosDosTermos();
    // An index out of range is pulled to the nearest book: -1 takes the first, one past the end
    // takes the last. The list must hold at least one book, since clamp needs an upper bound not
    // below the lower one.
    const TLivroDoTermo &livro = livros[size_t(std::clamp(o.Livro, 0, int(livros.size()) - 1))];
    std::vector<TLinhaDoLivro> linhas;
    // Appends one finished line to `linhas`. Both terms share the same columns and differ in the
    // sheet number, the heading and the text.
    const auto termo = [&](bool abertura) {
        TLinhaDoLivro l;
        l.Colunas = ColunasDosTermos();
        const int folha = abertura ? o.PaginaInicial : o.PaginaFinal;
        // The first value is the line's position in the result, not the sheet printed. For sheets
        // 1 to 3 with both terms, the opening gets 1 and "FOLHA : 1", the closing gets 2 and
        // "FOLHA : 3"; the closing alone gets 1 and still "FOLHA : 3".
        l.Valores = QVariantList{int(linhas.size() + 1),
                                 QStringLiteral("FOLHA : %1").arg(folha),
                                 QString::fromUtf8(livro.Livro),
                                 // the model's name already begins with "MODELO"
                                 QString::fromUtf8(livro.Modelo),
                                 QString::fromUtf8("NÚMERO DE ORDEM : %1").arg(o.NumeroDeOrdem),
                                 abertura ? QStringLiteral("TERMO DE ABERTURA") : QStringLiteral("TERMO DE ENCERRAMENTO"),
                                 abertura ? TextoDoTermoDeAbertura(o.PaginaInicial, o.PaginaFinal)
                                          : TextoDoTermoDeEncerramento(o.NumeroDeOrdem, o.PaginaInicial, o.PaginaFinal, o.Inicio, o.Fim),
                                 empresa.Valor(QStringLiteral("NOME")),
                                 empresa.Valor(QStringLiteral("ENDERECO")),
                                 empresa.Valor(QStringLiteral("CIDADE")),
                                 empresa.Valor(QStringLiteral("ESTADO")),
                                 o.Registro,
                                 o.NumeroDoRegistro,
                                 o.Arquivamento.isValid() ? o.Arquivamento.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                                 empresa.Valor(QString::fromUtf8("Inscrição")),
                                 empresa.Valor(QStringLiteral("CNPJ")),
                                 empresa.Valor(QStringLiteral("CIDADE")).toString() + QStringLiteral(", ") + hoje.toString(QStringLiteral("dd/MM/yyyy")),
                                 o.Representante};
        linhas.push_back(std::move(l));
    };
    // The opening goes first because the line number is taken from the size of `linhas` at the
    // time of the call.
    if (o.Termo != 2)
        termo(true);
    if (o.Termo != 1)
        termo(false);
    return linhas;
}

// Draws the sheet by hand: the pages left by the base constructor are dropped and one portrait
// page with a single band takes their place. `y` runs down the band, so changing the height of one
// block moves those drawn after it.
TTermosDosLivrosFiscaisVisualizacao::TTermosDosLivrosFiscaisVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("TermosDosLivrosFiscaisVisualizacao"), QStringLiteral("Termos dos livros fiscais"),
                               {QStringLiteral("select FILIAL from FILIAL where FILIAL = :FILIAL")})
{
    constexpr double largura = 718;
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Portrait);
    report::Band &b = FolhasDoLivro(p, 0, largura, QStringLiteral("bndTermo"), 420);
    // campo("Nome") yields [Livro."Nome"]. The part before the dot has to match the dataset name
    // that Calcular registers.
    const auto campo = [](const char *nome) { return QStringLiteral("[Livro.\"%1\"]").arg(QString::fromUtf8(nome)); };
    Texto(b, QStringLiteral("memFolha"), QRectF(0, 0, 200, 12), campo("FolhaImpressa"), 9, true);
    double y = 40;
    // An empty name draws nothing but still moves `y` by 16, which leaves a blank row. Livro lands
    // at 40, Modelo at 56, NumeroDeOrdem at 88 and Termo at 120, and `y` ends at 136.
    for (const char *nome : {"Livro", "Modelo", "", "NumeroDeOrdem", "", "Termo"}) {
        if (*nome)
            Texto(b, QStringLiteral("mem") + QString::fromUtf8(nome), QRectF(0, y, largura, 14), campo(nome), 11, true, Qt::AlignHCenter | Qt::AlignTop);
        y += 16;
    }
    // The paragraph takes 146 to 206. Word wrap lets it run over several rows within that height,
    // and the step of 84 puts the identification block at 220.
    report::Memo &texto = Texto(b, QStringLiteral("memTexto"), QRectF(40, y + 10, largura - 80, 60), campo("Texto"), 10, false, Qt::AlignJustify | Qt::AlignTop);
    texto.setWordWrap(true);
    y += 84;
    const struct {
        const char *nome, *rotulo;
    } identificacao[] = {{"Nome", "Nome : "}, {"Endereco", "Endereço :"}, {"Municipio", "Municipio :"}, {"Estado", "Estado :"},
                         {"Registro", "Registro :"}, {"NumeroDoRegistro", "Sob N° :"}, {"Inscricao", "Inscrição Estadual :"},
                         {"CNPJ", "Inscrição no CNPJ :"}};
    // Each row pairs a fixed label "Rot" + name with a value box "mem" + name, so the names must
    // stay unique within the table and exist among the dataset's columns.
    for (const auto &i : identificacao) {
        Texto(b, QStringLiteral("Rot") + QString::fromUtf8(i.nome), QRectF(40, y, 130, 12), QString::fromUtf8(i.rotulo), 10);
        Texto(b, QStringLiteral("mem") + QString::fromUtf8(i.nome), QRectF(172, y, 300, 12), campo(i.nome), 10);
        // The filing date shares the row of the registration number, so it is drawn here, before
        // `y` moves to the next row. qstrcmp compares the characters; comparing the pointers would
        // not be reliable.
        if (qstrcmp(i.nome, "NumeroDoRegistro") == 0) {
            Texto(b, QStringLiteral("RotArquivamento"), QRectF(400, y, 110, 12), QStringLiteral("Arquivado em : "), 10);
            Texto(b, QStringLiteral("memArquivamento"), QRectF(512, y, 160, 12), campo("Arquivamento"), 10);
        }
        y += 14;
    }
    y += 20;
    Texto(b, QStringLiteral("memLocalEData"), QRectF(40, y, 500, 12), campo("LocalEData"), 10);
    y += 50;
    Texto(b, QStringLiteral("memRepresentante"), QRectF(200, y, 318, 12), campo("Representante"), 10, false, Qt::AlignHCenter | Qt::AlignTop);
    Texto(b, QStringLiteral("memAssinatura"), QRectF(150, y + 14, 418, 12), QStringLiteral("Assinatura do contribuinte ou seu representante legal"), 10,
          false, Qt::AlignHCenter | Qt::AlignTop);
}

// Turns the branch's current row into a name and value line, then gives the report the terms built
// from it and from Opcoes.
void TTermosDosLivrosFiscaisVisualizacao::Calcular()
{
    // The query may already be open by this point, and then its current row is used as it is.
    if (!Empresa.isActive())
        Empresa.open();
    // Without a branch row this stays empty, with no columns at all, and the terms are still
    // built. Names and values are appended together so that equal indexes keep belonging to each
    // other.
    TLinhaDoLivro empresa;
    if (!Empresa.eof())
        for (int i = 0; i < Empresa.fieldCount(); ++i) {
            empresa.Colunas << Empresa.field(i).fieldName();
            empresa.Valores << Empresa.field(i).value();
        }
    // The database server's date is preferred, and the local clock serves when there is no data
    // module. This date is printed after the city in LocalEData.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), LinhasDosTermos(Opcoes, empresa, hoje)));
}

// Adds the terms' own fields to the options panel of the base window. Controls are created first,
// then registered in MemoriaLocal, and the stored values are restored last.
TTermosDosLivrosFiscais::TTermosDosLivrosFiscais(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TLivroFiscal(dono, QStringLiteral("TermosDosLivrosFiscais"), QStringLiteral("Termos dos livros fiscais"), QString(), std::move(solicitante))
{
    edtPagFim = CaixaDeNumero(QStringLiteral("edtPagFim"), QStringLiteral("Página final :"), 3, 999999, 3);
    edtNumOrd = CaixaDeNumero(QStringLiteral("edtNumOrd"), QString::fromUtf8("Número de ordem :"), 1, 999999, 1);
    // the book's registration in a second column, beside the period, branch and sheets
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    // Next free row of the second column. Each field takes two rows, label above control, so the
    // five fields fill rows 4 to 13 and the book's group goes to row 14.
    int linhaAoLado = 4;
    const auto aoLado = [&](QWidget *campo, const QString &rotulo) {
        auto *r = new QLabel(rotulo, pgnOpcoes);
        r->setBuddy(campo);
        if (grade) {
            grade->addWidget(r, linhaAoLado, 1);
            grade->addWidget(campo, linhaAoLado + 1, 1);
        }
        linhaAoLado += 2;
    };
    // Creates a text box, places it and registers its text under its object name, such as
    // "edtRegistro.Text". Renaming the object would orphan the value already stored. The filing
    // date skips this helper because GuardarDatas registers it below.
    const auto linha = [&](const char *nome, const char *rotulo) {
        auto *e = new QLineEdit(pgnOpcoes);
        e->setObjectName(QString::fromUtf8(nome));
        aoLado(e, QString::fromUtf8(rotulo));
        MemoriaLocal.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &t) { e->setText(t); });
        return e;
    };
    edtRegistro = linha("edtRegistro", "Registro :");
    edtNumReg = linha("edtNumReg", "Número do registro:");
    edtArquiv = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtArquiv"), 1950);
    aoLado(edtArquiv, QStringLiteral("Data do arquivamento :"));
    edtLocal = linha("edtLocal", "Local :");
    edtRepresentante = linha("edtRepresentante", "Representante :");
    auto *termos = new QGroupBox(QStringLiteral("Termos"), pgnOpcoes);
    termos->setObjectName(QStringLiteral("grpTermos"));
    auto *lt = new QVBoxLayout(termos);
    rdbAbertura = new QRadioButton(QStringLiteral("Termo de abertura"), termos);
    rdbAbertura->setObjectName(QStringLiteral("rdbAbertura"));
    rdbEncerramento = new QRadioButton(QStringLiteral("Termo de encerramento"), termos);
    rdbEncerramento->setObjectName(QStringLiteral("rdbEncerramento"));
    rdbAmbos = new QRadioButton(QStringLiteral("Ambos"), termos);
    rdbAmbos->setObjectName(QStringLiteral("rdbAmbos"));
    // Both terms are the default until a stored choice says otherwise.
    rdbAmbos->setChecked(true);
    for (QRadioButton *r : {rdbAbertura, rdbEncerramento, rdbAmbos})
        lt->addWidget(r);
    auto *livro = new QGroupBox(QStringLiteral("Livro"), pgnOpcoes);
    livro->setObjectName(QStringLiteral("grpLivro"));
    auto *ll = new QHBoxLayout(livro);
    cbxLivros = new QComboBox(livro);
    cbxLivros->setObjectName(QStringLiteral("cbxLivros"));
    for (const TLivroDoTermo &l : LivrosDosTermos())
        cbxLivros->addItem(QString::fromUtf8(l.Item));
    ll->addWidget(cbxLivros);
    if (grade) {
        grade->addWidget(termos, ProximaLinha(), 0);
        grade->addWidget(livro, linhaAoLado, 1);
    }
    AvancarLinha(1);
    modelos::GuardarDatas(MemoriaLocal, {edtArquiv});
    // Only a true value is applied. The three buttons share a parent and exclude one another, so
    // checking one clears the others, and a stored "0" needs no action.
    for (QRadioButton *r : {rdbAbertura, rdbAmbos, rdbEncerramento})
        MemoriaLocal.addText(r->objectName() + QStringLiteral(".Checked"), [r] { return r->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
                             [r](const QString &t) {
                                 if (t == u"1" || t.compare(u"true", Qt::CaseInsensitive) == 0)
                                     r->setChecked(true);
                             });
    // The book is remembered by its text and not by its index, so the choice survives a reordered
    // list. A text no longer in the list leaves the current selection alone.
    MemoriaLocal.addText(QStringLiteral("cbxLivros.Text"), [this] { return cbxLivros->currentText(); },
                         [this](const QString &t) {
                             const int i = cbxLivros->findText(t);
                             if (i >= 0)
                                 cbxLivros->setCurrentIndex(i);
                         });
    // the terms read no rows to filter
    memFiltro->hide();
    btnFiltro->hide();
    cbxIgnorarFiltro->hide();
    // These come last because restoring writes into the controls through the setters registered
    // above.
    Inicializar();
    RestaurarMemorias();
}

// Copies the controls' values at the moment of the call; later edits in the window do not reach a
// copy already taken.
TOpcoesDosTermos TTermosDosLivrosFiscais::Opcoes() const
{
    TOpcoesDosTermos o;
    // With neither single term checked the result is 0, both terms.
    o.Termo = rdbAbertura->isChecked() ? 1 : rdbEncerramento->isChecked() ? 2 : 0;
    // A combo box without a selection reports -1, which becomes the first book. The index fits
    // LivrosDosTermos() because the box was filled from it in the same order.
    o.Livro = std::max(0, cbxLivros->currentIndex());
    o.PaginaInicial = edtPagIni->value();
    o.PaginaFinal = edtPagFim->value();
    o.NumeroDeOrdem = edtNumOrd->value();
    o.Inicio = edtDataInicial->date();
    o.Fim = edtDataFinal->date();
    o.Arquivamento = edtArquiv->date();
    o.Registro = edtRegistro->text();
    o.NumeroDoRegistro = edtNumReg->text();
    o.Local = edtLocal->text();
    o.Representante = edtRepresentante->text();
    return o;
}

// The preview's parent is the main window, not this one, so destroying the options window does not
// take the preview with it as a child.
TVisualizacaoDeRelatorio *TTermosDosLivrosFiscais::CriarTelaDeVisualizacao()
{
    return new TTermosDosLivrosFiscaisVisualizacao(ui::mainWindow());
}

void TTermosDosLivrosFiscais::PrepararTelaDeVisualizacao()
{
    TLivroFiscal::PrepararTelaDeVisualizacao();
    // The cast gives null when there is no preview or it is of another class, and then nothing is
    // passed on.
    if (auto *tela = qobject_cast<TTermosDosLivrosFiscaisVisualizacao *>(ObterTelaDeVisualizacao())) {
        // The options are read once, and TERMO below comes from that same copy, so the report
        // variable and the lines agree on which terms are printed.
        tela->Opcoes = Opcoes();
        report::Variables &v = tela->Relatorio.variables();
        v.setValue(QStringLiteral("PAGFIM"), edtPagFim->value());
        v.setValue(QStringLiteral("NUMORD"), edtNumOrd->value());
        v.setValue(QStringLiteral("TERMO"), tela->Opcoes.Termo);
    }
}

void AbrirTermosDosLivrosFiscais(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TTermosDosLivrosFiscais(ui::mainWindow(), std::move(solicitante)));
}

}
