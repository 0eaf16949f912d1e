/*
 * Builds the option windows of the DIRF and carries each run from the typed fields to the written
 * file. An open function shows its window modally, reads Opcoes() once it was accepted, collects
 * the lines under an hourglass, then writes them and reports the path. "Gerar" itself writes
 * nothing: it checks that the required fields are filled, sets the modal result and closes, so a
 * malformed number raises later, in Opcoes(). From 2013 on the button stays disabled until
 * Verificar() finds no supplier without a code. The kept fields are registered in Memoria under
 * their object names, which is why widgets are named before that.
 */
#include "fiscal/dirf/JanelasDaDirf.h"

#include "fiscal/DialogosDeArquivo.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace fiscal::dirf {

namespace {

// Goes with the item data "0", so the number 0 typed or set in Codigo selects this text in the
// list.
const QString TodosOsCadastros = QStringLiteral("Todos os Cadastro");

// The number and the names' list of a registration, the list filled by the statement (NUMCAD,
// NOMECAD) and kept in step with the number.
TCampoDeCadastro CampoDeCadastro(QWidget *janela, const char *codigo, const char *nome, const QString &sql)
{
    TCampoDeCadastro c;
    c.Codigo = new QLineEdit(janela);
    c.Codigo->setObjectName(QString::fromLatin1(codigo));
    c.Codigo->setMaximumWidth(80);
    c.Nome = new QComboBox(janela);
    c.Nome->setObjectName(QString::fromLatin1(nome));
    // Without the data module the list stays empty and the number can still be typed.
    if (ModuloDados) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.beforeOpen.set([](db::Dataset &ds) { ModuloDados->DoBeforeOpen(ds); });
        d.setSql(sql);
        d.open();
        // The number is stored as plain decimal text because the search below compares it with
        // what was typed: "123" finds its name, "0123" does not.
        for (; !d.eof(); d.next())
            c.Nome->addItem(d.field(1).asString().trimmed(), QString::number(d.field(0).asLargeInt()));
    }
    // A combo box selects its first item when it is filled; this clears it, so that an empty
    // number shows no name.
    c.Nome->setCurrentIndex(-1);
    // `activated` comes from the user's choice and not from setCurrentIndex, so the two handlers
    // do not chase each other. The lambda copies `c`, which holds just the two pointers; the
    // widgets belong to the window.
    QObject::connect(c.Nome, &QComboBox::activated, janela, [c](int i) { c.Codigo->setText(c.Nome->itemData(i).toString()); });
    // `textChanged` also fires on setText, so a number restored or set by code moves the list too.
    // A number not found gives -1, which leaves the list without a selection.
    QObject::connect(c.Codigo, &QLineEdit::textChanged, janela, [c](const QString &t) {
        const int i = c.Nome->findData(t.trimmed());
        c.Nome->setCurrentIndex(i);
    });
    return c;
}

const QString TodosPorNome = QStringLiteral("select NUMCAD, NOMECAD from CADASTRO order by NOMECAD");

// A whole registration number; anything else (an empty field included) raises.
qint64 NumeroDoCadastro(const QLineEdit *e)
{
    // The conversion must take the whole text: " 12 " gives 12, while "12a", "1.5" and "" fail,
    // and the message quotes the text as typed.
    bool ok = false;
    const qint64 n = e->text().trimmed().toLongLong(&ok);
    if (!ok)
        throw EErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(e->text()));
    return n;
}

// "Nenhuma" stands for every branch.
QString FilialEscolhida(const QLineEdit *e)
{
    // The "0" that AplicarConsolidacao puts in the field comes out here as "Nenhuma", so a
    // consolidated run covers every branch; a typed "3" stays "3".
    const QString f = e->text().trimmed();
    return f.isEmpty() || f == u"0" ? QStringLiteral("Nenhuma") : f;
}

// A null date stands for a field not filled in. Verificar() depends on this, since it reads the
// dates without the check that Gerar() makes.
QDate Data(const QDateEdit *d)
{
    return fiscal::DataPreenchida(d) ? d->date() : QDate();
}

// The year of the server's date, or of this machine's when there is no data module. A value kept
// in Memoria may replace it later.
QSpinBox *CampoDoAno(QWidget *dono)
{
    auto *ano = new QSpinBox(dono);
    ano->setObjectName(QStringLiteral("edtAnoBase"));
    // Comes before setValue: a spin box starts with a maximum of 99 and would cut 2024 down to it.
    // Zero is accepted here and refused by Gerar().
    ano->setRange(0, 9999);
    ano->setValue(ModuloDados ? ModuloDados->ObterDataServidor().year() : QDate::currentDate().year());
    return ano;
}

// Keeps the date as ISO text under a key made from the object name, such as "edtDataInicial.Date",
// so the widget must be named before this call. A stored text that gives no valid date leaves the
// field as it is.
void GuardarData(settings::FormStorage &m, QDateEdit *d)
{
    m.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); },
              [d](const QString &v) {
                  if (const QDate data = fiscal::DataDasOpcoes(v); data.isValid())
                      d->setDate(data);
              });
}

// Restoring goes through setText, so for a registration's number the name beside it follows by
// itself. The key is the object name with ".Text"; renaming a widget loses what was kept under the
// old name.
void GuardarTexto(settings::FormStorage &m, QLineEdit *e)
{
    m.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
}

// The consolidation box's effect on the branch: every branch, or one to type.
void AplicarConsolidacao(bool consolidar, QLineEdit *edtFilial, QComboBox *cbxFilial)
{
    // With the box checked both branch fields are locked, and the "0" written below satisfies the
    // test for a filled branch in Gerar().
    edtFilial->setEnabled(!consolidar);
    cbxFilial->setEnabled(!consolidar);
    if (consolidar) {
        edtFilial->setText(QStringLiteral("0"));
        // The text "Todas as filiais" is not one of the list's choices, and setEditText works only
        // on an editable combo box, so this must come first.
        cbxFilial->setEditable(true);
        cbxFilial->setEditText(QStringLiteral("Todas as filiais"));
    } else {
        // Discards whatever branch was there, so a branch has to be chosen again before Gerar()
        // accepts the window.
        edtFilial->clear();
        cbxFilial->setEditable(false);
        cbxFilial->setCurrentIndex(-1);
    }
}

QLabel *Rotulo(QWidget *dono, const QString &texto, QWidget *alvo)
{
    auto *l = new QLabel(texto, dono);
    l->setBuddy(alvo);
    return l;
}

// Trims the path as Gravar does, so the message shows the name that was actually written.
QString MensagemDeSucesso(const QString &arquivo)
{
    return QStringLiteral("Arquivo '") + arquivo.trimmed() + QStringLiteral("' foi gerado com sucesso");
}

// The message comes after the writing: if GravarDirf raises, no success is announced.
void Gravar(const QStringList &linhas, const QString &arquivo)
{
    GravarDirf(linhas, arquivo.trimmed());
    MensagemInformacao(MensagemDeSucesso(arquivo));
}

}

// The Brazilian reading goes first because a dot groups thousands there: "1.000" is 1000, while
// the C locale would make it 1. The second reading takes what the first refuses, such as
// "1000.00". Empty text is 0, which means no typing is needed for a run without a minimum.
double ValorMinimoDigitado(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        throw EErro(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
    return v;
}

// One class serves both generations, and `geracao` decides the object name, the title, the file
// filter and whether "Verificar" exists. The layout, the required fields and the kept values are
// the same for both.
TDirf2013::TDirf2013(QWidget *dono, TGeracaoDirf geracao, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), geracao_(geracao)
{
    const bool de2013 = geracao == TGeracaoDirf::De2013;
    setObjectName(de2013 ? QStringLiteral("Dirf2013") : QStringLiteral("Dirf2011"));
    setWindowTitle(de2013 ? QString::fromUtf8("Dirf 2013 - Geração") : QString::fromUtf8("Dirf 2011 - Geração"));
    auto *coluna = new QVBoxLayout(this);
    QGroupBox *periodo = fiscal::GrupoDoPeriodo(this, edtDataInicial, edtDataFinal);
    // The names have to be set here, before GuardarData builds its keys from them near the end.
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    coluna->addWidget(periodo);

    auto *grade = new QGridLayout;
    coluna->addLayout(grade);
    // The next free row of the grid. `linha++` closes a row; a plain `linha` leaves it open for
    // the widget that goes beside it, as with a number and its name.
    int linha = 0;
    edtAnoBase = CampoDoAno(this);
    edtAnoBase->setToolTip(QString::fromUtf8("Ano no qual está sendo feito o envio da DIRF"));
    grade->addWidget(Rotulo(this, QString::fromUtf8("Ano Referência:"), edtAnoBase), linha, 0);
    grade->addWidget(edtAnoBase, linha++, 1, Qt::AlignLeft);

    cbxConsolidar = new QCheckBox(QStringLiteral("Consolidar dados de todas as filiais"), this);
    cbxConsolidar->setObjectName(QStringLiteral("cbxConsolidar"));
    grade->addWidget(cbxConsolidar, linha++, 0, 1, 2);
    // edtFilial and cbxFilial are null until this call, so whatever uses them, the label's buddy
    // included, comes after it.
    fiscal::CamposDeFilial(this, edtFilial, cbxFilial);
    grade->addWidget(Rotulo(this, QStringLiteral("Filial"), edtFilial), linha++, 0, 1, 2);
    grade->addWidget(edtFilial, linha, 0);
    grade->addWidget(cbxFilial, linha++, 1);

    cbxRetificadora = new QCheckBox(QString::fromUtf8("Declaração Retificadora"), this);
    cbxRetificadora->setObjectName(QStringLiteral("cbxRetificadora"));
    grade->addWidget(cbxRetificadora, linha++, 0, 1, 2);
    edtRecibo = new QLineEdit(this);
    edtRecibo->setObjectName(QStringLiteral("edtRecibo"));
    grade->addWidget(Rotulo(this, QString::fromUtf8("Número do recibo do envio anterior"), edtRecibo), linha++, 0, 1, 2);
    grade->addWidget(edtRecibo, linha++, 0, 1, 2);

    // Unlike the beneficiary's, this list and that of Responsavel offer the whole CADASTRO,
    // whatever the class.
    Socio = CampoDeCadastro(this, "edtSocio", "cbxSocio", TodosPorNome);
    grade->addWidget(Rotulo(this, QString::fromUtf8("Responsável pela empresa"), Socio.Codigo), linha++, 0, 1, 2);
    grade->addWidget(Socio.Codigo, linha, 0);
    grade->addWidget(Socio.Nome, linha++, 1);
    chkSocio = new QCheckBox(QString::fromUtf8("É sócio ostencivo"), this);
    chkSocio->setObjectName(QStringLiteral("chkSocio"));
    grade->addWidget(chkSocio, linha++, 0, 1, 2);
    Responsavel = CampoDeCadastro(this, "edtResponsavel", "cbxResponsavel", TodosPorNome);
    grade->addWidget(Rotulo(this, QString::fromUtf8("Responsável pela emissão"), Responsavel.Codigo), linha++, 0, 1, 2);
    grade->addWidget(Responsavel.Codigo, linha, 0);
    grade->addWidget(Responsavel.Nome, linha++, 1);
    Beneficiario = CampoDeCadastro(this, "edtCadastro", "cbxCadastro",
                                   QString::fromUtf8("select NUMCAD, NOMECAD from CADASTRO where NUMCAD in (select NUMCAD from CLASSCAD "
                                                     "where Classe in ('Autônomo', 'Fornecedor')) order by NOMECAD"));
    // Inserted before the number is set: setText fires the search for "0", which finds this item
    // and selects it.
    Beneficiario.Nome->insertItem(0, TodosOsCadastros, QStringLiteral("0"));
    Beneficiario.Codigo->setText(QStringLiteral("0"));
    // The pair is given no cell in the grid and stays hidden, yet its number is still kept in
    // Memoria with the others.
    Beneficiario.Codigo->hide();
    Beneficiario.Nome->hide();
    // The handler looks at the beneficiary alone, whichever of the three fields was left. As that
    // field is hidden here, it is leaving one of the other two that puts back its "0".
    for (QLineEdit *e : {Beneficiario.Codigo, Responsavel.Codigo, Socio.Codigo})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (Beneficiario.Codigo->text().trimmed().isEmpty())
                Beneficiario.Codigo->setText(QStringLiteral("0"));
        });

    edtNomedoArquivo = de2013 ? fiscal::LinhaDoArquivoAGerar(this, grade, linha, QStringLiteral("Arquivo a gerar"),
                                                             QStringLiteral("Arquivos texto (*.txt)"), QStringLiteral("txt"))
                              : fiscal::LinhaDoArquivoAGerar(this, grade, linha, QStringLiteral("Arquivo a gerar"));
    if (de2013) {
        // LinhaDoArquivoAGerar returns the field and not its label, so the label is recognised by
        // having the field as its buddy.
        for (QLabel *l : findChildren<QLabel *>())
            if (l->buddy() == edtNomedoArquivo)
                l->setText(QStringLiteral("Arquivo a gerar (.txt)"));
        edtNomedoArquivo->setToolTip(QStringLiteral("Caminho e nome do arquivo a ser gerado. Exemplo: C:\\Dirf\\Dirf2015.txt"));
    }
    // Steps over the rows of the file field, so that the minimum value goes below them.
    linha += 2;
    edtValorBase = new QLineEdit(this);
    edtValorBase->setObjectName(QStringLiteral("edtValorBase"));
    edtValorBase->setText(QStringLiteral("0"));
    grade->addWidget(Rotulo(this, QString::fromUtf8("Valor mínimo anual"), edtValorBase), linha++, 0, 1, 2);
    grade->addWidget(edtValorBase, linha++, 0, 1, 2);

    auto *botoes = new QHBoxLayout;
    // For the generation of 2011 btnVerificar stays null. Verificar() uses the pointer unchecked,
    // so it is to be called only on the window of 2013.
    if (de2013) {
        btnVerificar = new QPushButton(QStringLiteral("Verificar"), this);
        btnVerificar->setObjectName(QStringLiteral("btnVerificar"));
        botoes->addWidget(btnVerificar);
        connect(btnVerificar, &QPushButton::clicked, this, [this] {
            // A minimum that is not a number, or a failing query, raises inside Verificar(). Qt
            // does not carry exceptions through its event loop, so the error becomes a message
            // here and the window stays open for correction.
            try {
                Verificar();
            } catch (const std::exception &e) {
                MensagemErro(QString::fromUtf8(e.what()));
            }
        });
    }
    coluna->addLayout(botoes);
    std::tie(btnGerar, btnCancelar) = fiscal::BotoesDaJanela(this, botoes, QStringLiteral("Gerar"), QStringLiteral("btnGerar"),
                                                             QStringLiteral("btnCancelar"));
    // "Gerar" waits for a check that found every code (from 2013)
    btnGerar->setEnabled(!de2013);
    connect(btnGerar, &QPushButton::clicked, this, [this] { Gerar(); });

    fiscal::PreencherFiliais(this, edtFilial, cbxFilial);
    // `clicked` reports the user's click and not a setChecked made by code, so the branch fields
    // change just when the operator touches the box.
    connect(cbxConsolidar, &QCheckBox::clicked, this, [this] { AtualizarFilial(); });

    // the consolidation, retification, receipt and ostensive boxes are typed for each run
    for (QDateEdit *d : {edtDataInicial, edtDataFinal})
        GuardarData(Memoria, d);
    // The branch is left out of this list: it depends on the consolidation box, which is not kept
    // either.
    for (QLineEdit *e : {edtNomedoArquivo, Responsavel.Codigo, edtValorBase, Socio.Codigo, Beneficiario.Codigo})
        GuardarTexto(Memoria, e);
    Memoria.addInteger(QStringLiteral("edtAnoBase.Value"), [this] { return edtAnoBase->value(); }, [this](int v) { edtAnoBase->setValue(v); });
    // Called last, with the widgets created and named and the kept fields registered.
    InicializarCustomizacao();
}

void TDirf2013::AtualizarFilial()
{
    AplicarConsolidacao(cbxConsolidar->isChecked(), edtFilial, cbxFilial);
}

QString TDirf2013::Arquivo() const
{
    return edtNomedoArquivo->text();
}

// Reads the widgets after the window was closed, which works because AbrirGeracao still holds the
// object. An error raised here ends the run before any line is collected.
TOpcoesDaDirf TDirf2013::Opcoes() const
{
    TOpcoesDaDirf o;
    // Gerar() does not ask for this number; an empty or malformed one is refused here, by the
    // exception.
    o.ResponsavelPelaEmpresa = NumeroDoCadastro(Socio.Codigo);
    o.Recibo = edtRecibo->text();
    o.ValorMinimo = ValorMinimoDigitado(edtValorBase->text());
    o.AnoReferencia = edtAnoBase->value();
    o.Responsavel = NumeroDoCadastro(Responsavel.Codigo);
    o.DataFinal = Data(edtDataFinal);
    o.DataInicial = Data(edtDataInicial);
    o.Filial = FilialEscolhida(edtFilial);
    o.Retificadora = cbxRetificadora->isChecked();
    o.SocioOstensivo = chkSocio->isChecked();
    // The generation is tested first, so for 2011 the customization is not consulted and the base
    // is never reduced.
    o.BaseReduzida = geracao_ == TGeracaoDirf::De2013 && PersonalizacaoCliente17();
    return o;
}

// Fills just the period and the minimum; the remaining options keep their defaults, so the check
// can run before the branch, the responsible or the file is typed. ModuloDados must exist.
void TDirf2013::Verificar()
{
    TOpcoesDaDirf o;
    o.DataInicial = Data(edtDataInicial);
    o.DataFinal = Data(edtDataFinal);
    o.ValorMinimo = ValorMinimoDigitado(edtValorBase->text());
    std::vector<std::pair<qint64, QString>> sem;
    {
        TAmpulheta ampulheta;
        sem = ListaDeFornecedoresSemCodigo(ModuloDados->Empresa, geracao_, o);
    }
    if (sem.empty()) {
        MensagemInformacao(QString::fromUtf8("Não há fornecedores sem código de retenção preenchido. A Dirf pode ser gerada."));
        // The success path swaps the two buttons. When suppliers are found neither changes, so
        // after the codes are filled in "Verificar" can be pressed again.
        btnGerar->setEnabled(true);
        btnVerificar->setEnabled(false);
        return;
    }
    TMostraFornecedoresSemCodigoDeRetencao lista(ui::mainWindow(), sem);
    ui::runModal(&lista);
}

// Tests only that the fields are filled, not that the numbers can be read. Consolidation passes
// the branch test with its "0", and the year must be above zero, the spin box's lowest value being
// refused.
void TDirf2013::Gerar()
{
    const bool preenchido = !edtFilial->text().trimmed().isEmpty() && fiscal::DataPreenchida(edtDataInicial)
                            && fiscal::DataPreenchida(edtDataFinal) && !edtNomedoArquivo->text().trimmed().isEmpty()
                            && !Responsavel.Codigo->text().trimmed().isEmpty() && edtAnoBase->value() > 0;
    if (!preenchido) {
        // An incomplete window is closed after the message, not kept open. The rejected result is
        // what makes AbrirGeracao return without writing a file.
        ui::setModalResult(this, QDialog::Rejected);
        MensagemErro(geracao_ == TGeracaoDirf::De2013
                         ? QString::fromUtf8("Filial, data inicial, data final, Responsável pela emissão, ano referência e o nome do "
                                             "arquivo devem ser informados")
                         : QString::fromUtf8("Filial, data inicial, data final, Responsável pela emissão,ano base e o nome do arquivo "
                                             "devem ser informados"));
        close();
        return;
    }
    // Set before close(), because this result is what runModal hands back to the open function.
    ui::setModalResult(this, QDialog::Accepted);
    close();
}

// Copies the pairs into the grid's rows and keeps no reference to the vector, so the list shows
// the state at the moment of the check.
TMostraFornecedoresSemCodigoDeRetencao::TMostraFornecedoresSemCodigoDeRetencao(QWidget *dono,
                                                                               const std::vector<std::pair<qint64, QString>> &fornecedores)
    : TJanela(dono, false)
{
    setObjectName(QStringLiteral("MostraFornecedoresSemCodigoDeRetencao"));
    setWindowTitle(QString::fromUtf8("Fornecedores da DIRF sem código de retenção"));
    resize(520, 360);
    auto *coluna = new QVBoxLayout(this);
    auto *aviso = new QLabel(QString::fromUtf8("É preciso preencher os códigos de retenção para os fornecedores listados antes de gerar a DIRF"), this);
    aviso->setWordWrap(true);
    coluna->addWidget(aviso);
    grdFornecedores = new QTreeWidget(this);
    grdFornecedores->setObjectName(QStringLiteral("grdFornecedores"));
    grdFornecedores->setRootIsDecorated(false);
    grdFornecedores->setHeaderLabels({QStringLiteral("Cadastro"), QStringLiteral("Nome")});
    // The item adds itself to the tree given as parent, and the tree deletes it; nothing else has
    // to hold the pointer.
    for (const auto &[numcad, nome] : fornecedores)
        new QTreeWidgetItem(grdFornecedores, {QString::number(numcad), nome});
    grdFornecedores->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    coluna->addWidget(grdFornecedores, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(imprimir);
    botoes->addWidget(fechar);
    coluna->addLayout(botoes);
    // Prints from the grid itself, so the paper shows the rows on screen without a second query.
    connect(imprimir, &QPushButton::clicked, this, [this] {
        TAmpulheta ampulheta;
        ImprimirLista(QString::fromUtf8("Listagem de Fornecedores da DIRF sem código de retenção"), *grdFornecedores);
    });
    connect(fechar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Rejected);
        close();
    });
    InicializarCustomizacao();
}

// The window for base years up to 2010. Unlike TDirf2013 it shows the beneficiary and keeps the
// consolidation box and the branch between runs, which is why it overrides RestaurarMemorias.
TArquivoDirfGeracao::TArquivoDirfGeracao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ArquivoDirfGeracao"));
    setWindowTitle(QString::fromUtf8("Arquivo - Dirf - Geração"));
    auto *coluna = new QVBoxLayout(this);
    QGroupBox *periodo = fiscal::GrupoDoPeriodo(this, edtDataInicial, edtDataFinal);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    edtAnoBase = CampoDoAno(periodo);
    // Relies on the period group being laid out horizontally; with another layout the cast gives
    // null and the next line would use it.
    auto *lp = qobject_cast<QHBoxLayout *>(periodo->layout());
    // Inserts before the group's last item. With 5 items the label goes to position 4 and the last
    // item moves to 5; the count is then 6, so the field goes to 5, right after the label, and the
    // last item stays last.
    lp->insertWidget(lp->count() - 1, Rotulo(periodo, QStringLiteral("Ano base:"), edtAnoBase));
    lp->insertWidget(lp->count() - 1, edtAnoBase);
    coluna->addWidget(periodo);

    auto *grade = new QGridLayout;
    coluna->addLayout(grade);
    int linha = 0;
    cbxConsolidar = new QCheckBox(QStringLiteral("Consolidar dados de todas as filiais"), this);
    cbxConsolidar->setObjectName(QStringLiteral("cbxConsolidar"));
    grade->addWidget(cbxConsolidar, linha++, 0, 1, 2);
    fiscal::CamposDeFilial(this, edtFilial, cbxFilial);
    grade->addWidget(Rotulo(this, QStringLiteral("Filial"), edtFilial), linha++, 0, 1, 2);
    grade->addWidget(edtFilial, linha, 0);
    grade->addWidget(cbxFilial, linha++, 1);
    Beneficiario = CampoDeCadastro(this, "edtCadastro", "cbxCadastro",
                                   QString::fromUtf8("select NUMCAD, NOMECAD from CADASTRO where NUMCAD in (select NUMCAD from CLASSCAD "
                                                     "where Classe in ('Autônomo', 'Fornecedor')) order by NOMECAD"));
    // As in TDirf2013, the item must be there before "0" is set, or the search would find nothing
    // to select.
    Beneficiario.Nome->insertItem(0, TodosOsCadastros, QStringLiteral("0"));
    Beneficiario.Codigo->setText(QStringLiteral("0"));
    grade->addWidget(Rotulo(this, QString::fromUtf8("Beneficiário"), Beneficiario.Codigo), linha++, 0, 1, 2);
    grade->addWidget(Beneficiario.Codigo, linha, 0);
    grade->addWidget(Beneficiario.Nome, linha++, 1);
    // Offers only the registrations that have a class in CLASSCAD, a narrower list than the one in
    // TDirf2013. A number outside it can still be typed; it simply shows no name.
    Responsavel = CampoDeCadastro(this, "edtResponsavel", "cbxResponsavel",
                                  QStringLiteral("select NUMCAD, NOMECAD from CADASTRO where NUMCAD in (select NUMCAD from CLASSCAD) "
                                                 "order by NOMECAD"));
    grade->addWidget(Rotulo(this, QString::fromUtf8("Responsável pela emissão"), Responsavel.Codigo), linha++, 0, 1, 2);
    grade->addWidget(Responsavel.Codigo, linha, 0);
    grade->addWidget(Responsavel.Nome, linha++, 1);
    // an empty beneficiary is every one of them
    for (QLineEdit *e : {Beneficiario.Codigo, Responsavel.Codigo})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (Beneficiario.Codigo->text().trimmed().isEmpty())
                Beneficiario.Codigo->setText(QStringLiteral("0"));
        });

    edtNomedoArquivo = fiscal::LinhaDoArquivoAGerar(this, grade, linha, QStringLiteral("Arquivo a gerar"));
    linha += 2;
    edtValorBase = new QLineEdit(this);
    edtValorBase->setObjectName(QStringLiteral("edtValorBase"));
    edtValorBase->setText(QStringLiteral("0"));
    grade->addWidget(Rotulo(this, QString::fromUtf8("Valor mínimo anual"), edtValorBase), linha++, 0, 1, 2);
    grade->addWidget(edtValorBase, linha++, 0, 1, 2);

    std::tie(btnGerar, btnCancelar) =
        fiscal::BotoesDaJanela(this, coluna, QStringLiteral("Gerar"), QStringLiteral("btnGerar"), QStringLiteral("btnCancelar"));
    connect(btnGerar, &QPushButton::clicked, this, [this] { Gerar(); });
    fiscal::PreencherFiliais(this, edtFilial, cbxFilial);
    connect(cbxConsolidar, &QCheckBox::clicked, this, [this] { AtualizarFilial(); });

    for (QDateEdit *d : {edtDataInicial, edtDataFinal})
        GuardarData(Memoria, d);
    // Restoring with setChecked does not emit `clicked`, so the branch fields are not adjusted by
    // this; RestaurarMemorias does it afterwards.
    Memoria.addBoolean(QStringLiteral("cbxConsolidar.Checked"), [this] { return cbxConsolidar->isChecked(); },
                       [this](bool v) { cbxConsolidar->setChecked(v); });
    // The branch is kept here because the box that governs it is kept too.
    for (QLineEdit *e : {edtNomedoArquivo, edtFilial, Beneficiario.Codigo, Responsavel.Codigo, edtValorBase})
        GuardarTexto(Memoria, e);
    Memoria.addInteger(QStringLiteral("edtAnoBase.Value"), [this] { return edtAnoBase->value(); }, [this](int v) { edtAnoBase->setValue(v); });
    InicializarCustomizacao();
}

// The base call goes first, since it puts back the box that is tested next. AtualizarFilial() is
// skipped for an unchecked box because it would clear the branch just restored.
void TArquivoDirfGeracao::RestaurarMemorias()
{
    TJanela::RestaurarMemorias();
    // the kept box decides the branch again; a single branch keeps the one restored
    if (cbxConsolidar->isChecked())
        AtualizarFilial();
}

void TArquivoDirfGeracao::AtualizarFilial()
{
    AplicarConsolidacao(cbxConsolidar->isChecked(), edtFilial, cbxFilial);
}

QString TArquivoDirfGeracao::Arquivo() const
{
    return edtNomedoArquivo->text();
}

TOpcoesDaDirf2010 TArquivoDirfGeracao::Opcoes() const
{
    TOpcoesDaDirf2010 o;
    const QString beneficiario = Beneficiario.Codigo->text().trimmed();
    // Zero means all beneficiaries. Empty text is accepted here as well, since the handler that
    // writes "0" runs only when a field is left; other text must be a whole number.
    o.Beneficiario = beneficiario.isEmpty() ? 0 : NumeroDoCadastro(Beneficiario.Codigo);
    o.Filial = FilialEscolhida(edtFilial);
    o.ValorMinimo = ValorMinimoDigitado(edtValorBase->text());
    o.AnoBase = edtAnoBase->value();
    o.Responsavel = NumeroDoCadastro(Responsavel.Codigo);
    o.DataFinal = Data(edtDataFinal);
    o.DataInicial = Data(edtDataInicial);
    return o;
}

// Same rule as in TDirf2013: filled fields are accepted, a missing one closes the window as
// rejected. The beneficiary and the minimum are not required, as both read as 0 when empty.
void TArquivoDirfGeracao::Gerar()
{
    const bool preenchido = !edtFilial->text().trimmed().isEmpty() && fiscal::DataPreenchida(edtDataInicial)
                            && fiscal::DataPreenchida(edtDataFinal) && !edtNomedoArquivo->text().trimmed().isEmpty()
                            && !Responsavel.Codigo->text().trimmed().isEmpty() && edtAnoBase->value() > 0;
    if (!preenchido) {
        ui::setModalResult(this, QDialog::Rejected);
        MensagemErro(QString::fromUtf8("Filial, data inicial, data final, Responsável pela emissão,ano base e o nome do arquivo devem ser "
                                       "informados"));
        close();
        return;
    }
    ui::setModalResult(this, QDialog::Accepted);
    close();
}

namespace {

// The window lives on this function's stack, so its fields can still be read after it closes.
// Whatever Opcoes() or the collection raises goes on to the caller, with no file written by then.
void AbrirGeracao(TGeracaoDirf geracao, std::unique_ptr<TSolicitante> solicitante)
{
    TDirf2013 janela(ui::mainWindow(), geracao, std::move(solicitante));
    if (ui::runModal(&janela) != QDialog::Accepted)
        return;
    const TOpcoesDaDirf o = janela.Opcoes();
    QStringList linhas;
    {
        TAmpulheta ampulheta;
        linhas = LinhasDaDirf(ModuloDados->Empresa, geracao, o);
    }
    Gravar(linhas, janela.Arquivo());
}

}

void AbrirDirf2013(std::unique_ptr<TSolicitante> solicitante)
{
    AbrirGeracao(TGeracaoDirf::De2013, std::move(solicitante));
}

void AbrirDirf2011(std::unique_ptr<TSolicitante> solicitante)
{
    AbrirGeracao(TGeracaoDirf::De2011, std::move(solicitante));
}

// Follows the steps of AbrirGeracao, separately because the options have another type and the
// lines come from LinhasDaDirf2010.
void AbrirArquivoDirfGeracao(std::unique_ptr<TSolicitante> solicitante)
{
    TArquivoDirfGeracao janela(ui::mainWindow(), std::move(solicitante));
    if (ui::runModal(&janela) != QDialog::Accepted)
        return;
    const TOpcoesDaDirf2010 o = janela.Opcoes();
    QStringList linhas;
    {
        TAmpulheta ampulheta;
        linhas = LinhasDaDirf2010(ModuloDados->Empresa, o);
    }
    Gravar(linhas, janela.Arquivo());
}

}
