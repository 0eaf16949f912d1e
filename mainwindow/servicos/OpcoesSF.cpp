/*
 * Builds and runs the options window: the base window's tabs are extended, one tab per module is
 * added, and the modules' one-row parameter tables are opened and bound to the controls. The
 * constructor fixes the order, because later steps test which tables were opened and the enabling
 * rules walk the pages already built. On apply, control passes to AplicarNoBanco, AposGravar and
 * GravarRegistro, which hand the work on to the mounted pages held in paginas_. AbrirOpcoesSF is
 * the entry point: it runs the window modally, destroys it, and then brings the menu in line with
 * the company's parameters.
 */
#include "mainwindow/servicos/OpcoesSF.h"
#include "mainwindow/servicos/OpcoesPaginaEstoque.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Registro.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/OpcoesPaginasDoSistema.h"
#include "mainwindow/servicos/OpcoesPaginasFiscaisETransporte.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QPixmap>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QSpinBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Holds the one pointer that the constructor sets and JanelaDeOpcoes reads. As a QPointer it turns
// null by itself when the window is destroyed, so nothing has to reset it.
QPointer<TOpcoesSF> &janelaDeOpcoesAberta()
{
    static QPointer<TOpcoesSF> janela;
    return janela;
}

// A company flag of the connection's parameters, upper-cased; a column the database lacks
// counts as "N".
bool parametroDasOpcoesLigado(const char *coluna)
{
    // A missing data module, a closed parameter query, an absent column and a null value all end
    // as false. The text is trimmed and upper-cased first, so " s" counts as on.
    if (ModuloDados && ModuloDados->ParametrosEmpresa.isActive())
        if (db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromUtf8(coluna)))
            return f->asString().trimmed().toUpper() == u"S";
    return false;
}
}

// The order here is the order of the tabs, since MontarPaginas inserts them one after the other in
// front of the errors tab.
std::vector<std::unique_ptr<TPaginaDeOpcoes>> CriarPaginasDeOpcoes()
{
    std::vector<std::unique_ptr<TPaginaDeOpcoes>> paginas;
    paginas.push_back(CriarPaginaFinanceiro());
    paginas.push_back(CriarPaginaContabilidade());
    paginas.push_back(CriarPaginaAtivo());
    paginas.push_back(CriarPaginaICMSeIPI());
    paginas.push_back(CriarPaginaServicos());
    paginas.push_back(CriarPaginaOperacional());
    paginas.push_back(CriarPaginaTransportes());
    for (auto criar : {CriarPaginaEstoque, CriarPaginaCompras, CriarPaginaVendas, CriarPaginaDecoracao,
                       CriarPaginaShopping, CriarPaginaManutencao, CriarPaginaPneu})
        paginas.push_back(criar());
    return paginas;
}

// Each data source is tied to its own table here, before any control is bound to it. The tables
// themselves are still closed at this point.
TOpcoesSF::TOpcoesSF(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TOpcoesBase(dono, std::move(solicitante)), dtsParFN(&tblParFN), dtsParHis(&tblParHis), dtsParImg(&tblParImg),
      dtsParFrota(&tblParFrota), dtsParTS(&tblParTS), dtsParAmpi(&tblParAmpi)
{
    setMinimumSize(570, 550);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // "Registrar movimentações" has no place in this program's window.
    chkUsarRegMov->hide();
    // The hidden box is also unbound, so it has no field to show or write.
    chkUsarRegMov->Ligar(nullptr, QString());
    // Registered before opening, so a table that fails to open later is registered as well; code
    // that uses one must test isActive.
    for (auto [tabela, fonte] : {std::pair{&tblParFN, &dtsParFN}, {&tblParHis, &dtsParHis}, {&tblParImg, &dtsParImg},
                                 {&tblParFrota, &dtsParFrota}, {&tblParTS, &dtsParTS}, {&tblParAmpi, &dtsParAmpi}})
        RegistrarTabela(*tabela, *fonte);
    // Must come before AbrirTabelasDosModulos, which writes the stored note numbers into the spin
    // boxes created here.
    MontarPaginaUsuarioSF();
    // When the company page is not visible the module tables stay closed, and the isActive tests
    // further down then hide or disable what depends on them.
    if (PaginaVisivel(tbsEmpresa))
        AbrirTabelasDosModulos();
    // MontarFundo and MontarEmpresaEMascarasSF follow the opening of the tables, because they set
    // visibility and enabling from isActive once and do not look again.
    MontarFundo();
    MontarEmpresaEMascarasSF();
    speNumeroNotaFiscal->setVisible(tblParFN.isActive());
    speNumeroNFE->setVisible(tblParFN.isActive());
    // Both number labels carry the same object name, so one search finds the two of them and they
    // follow their spin boxes.
    for (QLabel *rotulo : tbsUsuario->findChildren<QLabel *>(QStringLiteral("lblNumeroNF")))
        rotulo->setVisible(tblParFN.isActive());
    // Pages must be mounted before AjustarComponente, which only visits those in paginas_.
    MontarPaginas();
    AjustarComponente();
    // Filling the controls may have marked the window as changed, so the apply button is switched
    // off last, when there is nothing yet to save.
    btnAplicar->setEnabled(false);
    janelaDeOpcoesAberta() = this;
}

// Adds the workstation's controls to the base's user page. The spin boxes are only created here;
// their values are loaded when the finance table opens.
void TOpcoesSF::MontarPaginaUsuarioSF()
{
    auto *l = qobject_cast<QVBoxLayout *>(tbsUsuario->layout());
    auto *f = new QFormLayout;
    // Makes one labelled number box whose changes mark the window as altered. The range starts at
    // 0, and a stored value outside it is clamped by the spin box.
    auto numero = [this, f](const QString &rotulo, const QString &nome) {
        auto *e = new QSpinBox(tbsUsuario);
        e->setObjectName(nome);
        e->setRange(0, 999999999);
        auto *r = new QLabel(rotulo, tbsUsuario);
        r->setObjectName(QStringLiteral("lblNumeroNF"));
        f->addRow(r, e);
        connect(e, &QSpinBox::valueChanged, this, [this] { Alterado(); });
        return e;
    };
    speNumeroNotaFiscal = numero(QStringLiteral("Número da próxima NF:"), QStringLiteral("speNumeroNotaFiscal"));
    speNumeroNFE = numero(QStringLiteral("Número da próxima NF-e:"), QStringLiteral("speNumeroNFE"));
    chkAviso1 = new QCheckBox(QStringLiteral("Mostrar notas pendentes ao iniciar"), tbsUsuario);
    chkAviso1->setObjectName(QStringLiteral("chkAviso1"));
    chkAvisoSeparados = new QCheckBox(QStringLiteral("Avisar pedidos separados"), tbsUsuario);
    chkAvisoSeparados->setObjectName(QStringLiteral("chkAvisoSeparados"));
    // The box exists even when hidden, so the code that connects and reads it needs no null test.
    chkAvisoSeparados->setVisible(PersonalizacaoCliente(11));
    // Before the base's stretch.
    const int posicao = l ? l->count() - 1 : 0;
    if (l) {
        l->insertLayout(posicao, f);
        l->insertWidget(posicao + 1, chkAviso1);
        l->insertWidget(posicao + 2, chkAvisoSeparados);
    }
    // The stored ticks are set before the toggled signal is connected below, so loading them does
    // not count as a change by the user.
    chkAviso1->setChecked(Registro.LerBooleano(QStringLiteral("MostrarPendencias")));
    if (PersonalizacaoCliente(11))
        chkAvisoSeparados->setChecked(Registro.LerBooleano(QStringLiteral("AvisoSeparados")));
    for (QCheckBox *c : {chkAviso1, chkAvisoSeparados})
        connect(c, &QCheckBox::toggled, this, [this] { Alterado(); });
}

// Builds the background picture's preview, its context menu and the mode list. The picture and
// mode belong to tblParImg, so a choice made here goes through that table's edit state and is
// stored with the apply.
void TOpcoesSF::MontarFundo()
{
    auto *l = qobject_cast<QVBoxLayout *>(tbsUsuario->layout());
    auto *f = new QFormLayout;
    lblFundo = new QLabel(QStringLiteral("Imagem de fundo"), tbsUsuario);
    lblFundo->setObjectName(QStringLiteral("lblFundo"));
    imgFundo = new QLabel(tbsUsuario);
    imgFundo->setObjectName(QStringLiteral("imgFundo"));
    imgFundo->setFixedSize(160, 120);
    imgFundo->setFrameShape(QFrame::Box);
    // With this policy Qt makes the context menu from the label's own actions, so adding the two
    // actions is enough.
    imgFundo->setContextMenuPolicy(Qt::ActionsContextMenu);
    mniBuscarFundo = new QAction(QStringLiteral("Buscar..."), imgFundo);
    mniBuscarFundo->setObjectName(QStringLiteral("mniBuscarFundo"));
    mniRemoverFundo = new QAction(QStringLiteral("Remover"), imgFundo);
    mniRemoverFundo->setObjectName(QStringLiteral("mniRemoverFundo"));
    imgFundo->addActions({mniBuscarFundo, mniRemoverFundo});
    connect(mniBuscarFundo, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TOpcoesSF::BuscarFundoClick"), [this] { BuscarFundo(); }));
    connect(mniRemoverFundo, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TOpcoesSF::RemoverFundoClick"), [this] { RemoverFundo(); }));
    cbxModoFundo = new QComboBox(tbsUsuario);
    cbxModoFundo->setObjectName(QStringLiteral("cbxModoFundo"));
    // The second argument is the one-letter code kept in the field; the caption is only for
    // display. Code that reads the mode must use currentData, not the text.
    cbxModoFundo->addItem(QStringLiteral("Original"), QStringLiteral("O"));
    cbxModoFundo->addItem(QStringLiteral("Ajustado"), QStringLiteral("A"));
    cbxModoFundo->addItem(QStringLiteral("Multiplo"), QStringLiteral("M"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(imgFundo);
    linha->addWidget(cbxModoFundo, 0, Qt::AlignTop);
    linha->addStretch();
    f->addRow(lblFundo, linha);
    if (l)
        l->insertLayout(l->count() - 1, f);

    // The mode list writes its code into the field as the system's combo boxes do.
    auto *link = new ui::FieldLink(cbxModoFundo);
    // The first function reads the code from the list, the second puts the field's value into it.
    // The value is trimmed and upper-cased, so " a" selects "Ajustado" at index 1; an unknown or
    // empty code gives index -1, which leaves nothing selected.
    link->setAccess({[this] { return cbxModoFundo->currentData().toString(); },
                     [this](const QString &valor) {
                         const QSignalBlocker bloqueio(cbxModoFundo);
                         cbxModoFundo->setCurrentIndex(cbxModoFundo->findData(valor.trimmed().toUpper()));
                     }});
    link->setDataSource(&dtsParImg);
    link->setFieldName(QStringLiteral("FundoMenuPrincipalModo"));
    // The activated signal comes from the user's choice, not from setCurrentIndex, so showing a
    // field value does not write it back.
    connect(cbxModoFundo, &QComboBox::activated, this, [this, link] {
        // Remembered before edit(), because entering edit state can make the link show the field's
        // old value again and lose the choice.
        const int escolhido = cbxModoFundo->currentIndex();
        // When the table cannot be edited, the list goes back to what the field holds.
        if (!link->edit()) {
            link->reset();
            return;
        }
        {
            const QSignalBlocker bloqueio(cbxModoFundo);
            // Puts the choice back so that commit, which reads the list through the link, writes
            // the new code.
            cbxModoFundo->setCurrentIndex(escolhido);
        }
        link->setModified();
        link->commit();
        // The preview's scaling depends on the mode, and the handler chained below reacts only to
        // the picture field, so the mode change refreshes it here.
        MostrarFundo();
    });
    // A null field means that the record as a whole changed. Otherwise only the picture column
    // matters, and the names are compared without regard to case. Chaining keeps the handlers
    // already on the data source.
    dtsParImg.onDataChange.chain([this](db::DataSource &, db::Field *campo) {
        if (!campo || campo->fieldName().compare(QLatin1String("FundoMenuPrincipal"), Qt::CaseInsensitive) == 0)
            MostrarFundo();
    });
    // Without an open table there is no picture to edit, and hiding the label also takes its
    // context menu out of reach.
    for (QWidget *w : std::initializer_list<QWidget *>{lblFundo, imgFundo, cbxModoFundo})
        w->setVisible(tblParImg.isActive());
    MostrarFundo();
}

// Extends the base's company and mask pages. If a page has another kind of layout than expected,
// its controls are not created and their pointers stay null.
void TOpcoesSF::MontarEmpresaEMascarasSF()
{
    auto edicao = [this](const QString &nome, db::DataSource *fonte, const QString &campo) {        return new TDBEdicao(this, nome, fonte, campo);
    };
    auto caixa = [this](const QString &texto, const QString &nome, db::DataSource *fonte, const QString &campo) {
        auto *c = new TDBCaixaMarcacao(texto, tbsEmpresa);
        c->setObjectName(nome);
        c->Ligar(fonte, campo);
        return c;
    };
    if (auto *l = qobject_cast<QVBoxLayout *>(tbsEmpresa->layout())) {
        // Again the index of the trailing item, so the additions land before it and in the order
        // of the three inserts below.
        const int antes = l->count() - 1;
        chkModeloPorUsuario = caixa(QStringLiteral("Modelo de relatório definido por usuário"),
                                    QStringLiteral("chkModeloPorUsuario"), &dtsParFN, QStringLiteral("ModeloPorUsuário"));
        auto *f = new QFormLayout;
        // The e-mail is a column of the base's company table, while the check boxes around it
        // belong to the finance table; the two can be open independently.
        edtEmail = edicao(QStringLiteral("edtEmail"), &dtsPEmpresa, QStringLiteral("EMAIL"));
        f->addRow(QStringLiteral("e-mail do reponsável na empresa pelo suporte ao sistema"), edtEmail);
        chkPermiteCNPJCPFDuplicado = caixa(QStringLiteral("Permitir CNPJ/CPF duplicado no cadastro de pessoas"),
                                           QStringLiteral("chkPermiteCNPJCPFDuplicado"), &dtsParFN,
                                           QStringLiteral("PermiteCNPJCPFDuplicado"));
        l->insertWidget(antes, chkModeloPorUsuario);
        l->insertLayout(antes + 1, f);
        l->insertWidget(antes + 2, chkPermiteCNPJCPFDuplicado);
    }
    if (auto *f = qobject_cast<QFormLayout *>(tbsMascaras->layout())) {
        edtMascRegiao = edicao(QStringLiteral("edtMascRegiao"), &dtsPEmpresa, QStringLiteral("MASCREGIAO"));
        f->addRow(QStringLiteral("Região de entrega:"), edtMascRegiao);
        grpMascarasManutencao = new QGroupBox(QStringLiteral("Manutenção"), tbsMascaras);
        grpMascarasManutencao->setObjectName(QStringLiteral("grpMascarasManutencao"));
        auto *g = new QFormLayout(grpMascarasManutencao);
        edtMascServico = edicao(QStringLiteral("edtMascServico"), &dtsPEmpresa, QStringLiteral("MASCSERV"));
        g->addRow(QStringLiteral("Serviço:"), edtMascServico);
        edtMascGrupoEquipamento = edicao(QStringLiteral("edtMascGrupoEquipamento"), &dtsPEmpresa, QStringLiteral("MASCGRUPOEQ"));
        g->addRow(QStringLiteral("Grupo de equipamento:"), edtMascGrupoEquipamento);
        f->addRow(grpMascarasManutencao);
        grpMascarasManutencao->setVisible(tblPEmpresa.isActive());
    }
    // The finance parameters' boxes have nothing to show without their table.
    for (QWidget *w : std::initializer_list<QWidget *>{chkModeloPorUsuario, chkPermiteCNPJCPFDuplicado})
        if (w)
            w->setEnabled(tblParFN.isActive());
    CarregarControlesDados(this);
}

// Redraws the preview from the field's current value, saved or not. A closed table, missing
// column, null value or undecodable bytes leave the image null, and the label is then emptied.
void TOpcoesSF::MostrarFundo()
{
    if (!imgFundo)
        return;
    QImage figura;
    if (tblParImg.isActive())
        if (db::Field *f = tblParImg.findField(QStringLiteral("FundoMenuPrincipal")); f && !f->isNull())
            figura.loadFromData(f->value().toByteArray());
    // Only the "A" mode stretches the picture to the 160 by 120 label. The other modes show it
    // unscaled, so a larger picture is cut off.
    imgFundo->setScaledContents(cbxModoFundo->currentData().toString() == u"A");
    imgFundo->setPixmap(figura.isNull() ? QPixmap() : QPixmap::fromImage(figura));
}

// Lets the user pick a JPEG and puts it in the record as a bitmap. Nothing reaches the database
// until the options are applied; cancelling the dialog changes nothing.
void TOpcoesSF::BuscarFundo()
{
    QFileDialog dialogo(this, QStringLiteral("Buscar foto"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setNameFilter(QStringLiteral("JPEG (*.jpg *.jpeg)"));
    if (ui::runModal(&dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return;
    QImage figura(dialogo.selectedFiles().constFirst(), "JPEG");
    // Checked before the table is touched, so a file that cannot be read leaves the record and its
    // state as they were.
    if (figura.isNull())
        throw EErro(QStringLiteral("Arquivo não contém uma imagem JPEG: ") + dialogo.selectedFiles().constFirst());
    // Kept as a bitmap, as the main window draws it.
    QByteArray bitmap;
    QBuffer saida(&bitmap);
    saida.open(QIODevice::WriteOnly);
    figura.save(&saida, "BMP");
    // A record already being edited is left in that state, which keeps changes made earlier, such
    // as a new mode. Setting the field without edit state would not be accepted.
    if (tblParImg.state() != db::DatasetState::Edit && tblParImg.state() != db::DatasetState::Insert)
        tblParImg.edit();
    tblParImg.fieldByName(QStringLiteral("FundoMenuPrincipal")).setValue(bitmap);
}

// Clears the picture by writing a null value, which MostrarFundo shows as an empty preview. The
// mode is left as it is.
void TOpcoesSF::RemoverFundo()
{
    if (!tblParImg.isActive())
        return;
    if (tblParImg.state() != db::DatasetState::Edit && tblParImg.state() != db::DatasetState::Insert)
        tblParImg.edit();
    tblParImg.fieldByName(QStringLiteral("FundoMenuPrincipal")).setValue(QVariant());
}

// Opens the modules' tables and then loads the note numbers. A failure is added to the error list
// and the loop goes on, so afterwards isActive tells which tables can be used.
void TOpcoesSF::AbrirTabelasDosModulos()
{
    // Each table on its own: one that cannot be opened is listed and the others work.
    struct TTabelaDoModulo {
        db::Dataset *tabela;
        const char *nome;
    } tabelas[] = {{&tblParFN, "PARFN"},       {&tblParHis, "PARHIS"}, {&tblParImg, "Parimg"},
                   {&tblParFrota, "PARFROTA"}, {&tblParTS, "PARTS"},   {&tblParAmpi, "PARAMPI"}};
    for (const TTabelaDoModulo &t : tabelas) {
        try {
            AbrirTabelaDeUmaLinha(*t.tabela, QString::fromLatin1(t.nome));
        } catch (const std::exception &e) {
            AdicionarErro(MensagemDaExcecao(e));
        }
    }
    if (tblParFN.isActive()) {
        // The signals are blocked while the stored numbers are loaded, otherwise valueChanged
        // would mark the window as altered.
        const QSignalBlocker b1(speNumeroNotaFiscal), b2(speNumeroNFE);
        speNumeroNotaFiscal->setValue(Registro.LerInteiro(QStringLiteral("PrimeiraNota")));
        speNumeroNFE->setValue(Registro.LerInteiro(QStringLiteral("PrimeiraNFE")));
        // Lets GravarRegistro write the two numbers back. If it stays false the boxes still hold
        // their initial 0, which must not replace stored numbers.
        numerosLidos_ = true;
    }
}

TOpcoesSF::~TOpcoesSF() = default;

// Creates the tabs and mounts a page on each. Only pages whose Montar succeeded enter paginas_, so
// the later calls for enabling, applying and saving do not reach a page that is half built.
void TOpcoesSF::MontarPaginas()
{
    const bool empresa = PaginaVisivel(tbsEmpresa);
    for (std::unique_ptr<TPaginaDeOpcoes> &p : CriarPaginasDeOpcoes()) {
        // The page whose name matches the base's system tab takes over that widget and only
        // changes its caption; the others get a new tab.
        QWidget *widget = p->Nome() == tbsSistema->objectName() ? tbsSistema : nullptr;
        if (!widget) {
            widget = new QWidget;
            widget->setObjectName(p->Nome());
            new QVBoxLayout(widget);
            // Inserting at the index of the errors tab pushes that tab right. If it is at 4, the
            // first new page takes 4 and the next 5, so the errors tab stays behind them.
            pgcOpcoes->insertTab(pgcOpcoes->indexOf(tbsErros), widget, p->Titulo());
        } else {
            pgcOpcoes->setTabText(pgcOpcoes->indexOf(widget), p->Titulo());
        }
        // The module pages need the company's parameters.
        if (!empresa) {
            // The tab is hidden without mounting, and the page object is dropped with the list at
            // the end of the loop.
            OcultarPagina(widget);
            continue;
        }
        try {
            p->Montar(*this, widget);
            // Moved only after Montar returned; moving the page earlier would leave a null pointer
            // for the call.
            paginas_.push_back({std::move(p), widget});
        } catch (const std::exception &e) {
            AdicionarErro(MensagemDaExcecao(e));
            OcultarPagina(widget);
        }
    }
}

// Asks the mounted pages to recompute which of their controls are enabled, in tab order.
void TOpcoesSF::AjustarComponente()
{
    for (TPaginaMontada &p : paginas_)
        p.pagina->Ajustar(*this);
}

// Compares the object name exactly, including case. Pages that were hidden for lack of the
// company's parameters or that failed to mount are not in the list and give null.
QWidget *TOpcoesSF::Pagina(const QString &nome) const
{
    for (const TPaginaMontada &p : paginas_)
        if (p.widget->objectName() == nome)
            return p.widget;
    return nullptr;
}

// Runs the base's apply first and then gives the pages their turn, so they find the parameter
// tables already posted.
void TOpcoesSF::AplicarNoBanco()
{
    // Must be read before the base posts the tables, since posting ends the edit state that shows
    // a pending change. A change of mode alone also sets the flag.
    fundoAlterado_ = tblParImg.isActive()
                     && (tblParImg.state() == db::DatasetState::Edit || tblParImg.state() == db::DatasetState::Insert);
    TOpcoesBase::AplicarNoBanco();
    for (TPaginaMontada &p : paginas_)
        p.pagina->AplicarNoBanco(*this);
}

// Makes the main window reload its background, but only when the picture's table had pending
// changes in this apply.
void TOpcoesSF::AposGravar()
{
    if (fundoAlterado_)
        if (TJanelaPrincipal *principal = JanelaPrincipal())
            principal->RecarregarFundo();
    // Cleared so that a later apply without changes to the picture does not reload it again.
    fundoAlterado_ = false;
}

// Saves the workstation's own settings, which live in Registro and not in the company's tables,
// and then lets the pages save theirs.
void TOpcoesSF::GravarRegistro()
{
    TOpcoesBase::GravarRegistro();
    // Numbers never read (no finance parameters here) are not written over.
    if (numerosLidos_) {
        Registro.GravarInteiro(QStringLiteral("PrimeiraNota"), speNumeroNotaFiscal->value());
        Registro.GravarInteiro(QStringLiteral("PrimeiraNFE"), speNumeroNFE->value());
    }
    if (PersonalizacaoCliente(11)) {
        Registro.GravarBooleano(QStringLiteral("AvisoSeparacao"), chkAviso1->isChecked());
        Registro.GravarBooleano(QStringLiteral("AvisoSeparados"), chkAvisoSeparados->isChecked());
    }
    Registro.GravarBooleano(QStringLiteral("MostrarPendencias"), chkAviso1->isChecked());
    for (TPaginaMontada &p : paginas_)
        p.pagina->GravarRegistro(*this);
}

TOpcoesSF *JanelaDeOpcoes()
{
    return janelaDeOpcoesAberta();
}

// Takes over the requester and blocks until the window is closed. The menu is brought up to date
// afterwards, whether the user applied or cancelled.
void AbrirOpcoesSF(std::unique_ptr<TSolicitante> solicitante)
{
    try {
        CriarMDConsultas();
    } catch (const std::exception &e) {
        // A half-opened lookup module is not kept; the window opens without it.
        LiberarMDConsultas();
        MostrarExcecaoPadrao(e);
    }
    {
        auto janela = std::make_unique<TOpcoesSF>(ui::mainWindow(), std::move(solicitante));
        // The unique_ptr owns the window, so closing must not free it as well; otherwise it would
        // be destroyed twice.
        janela->DefinirLiberarAoFechar(false);
        if (QMainWindow *principal = ui::mainWindow()) {
            // The size has to be settled before centring. With a 1000 by 800 main window at the
            // origin and a 600 by 560 options window, the centres are (499, 399) and (299, 279),
            // so the window moves to (200, 120).
            janela->adjustSize();
            janela->move(principal->geometry().center() - janela->rect().center());
        }
        // The window is destroyed at the end of this block, so JanelaDeOpcoes already returns null
        // while the menu is being adjusted.
        ui::runModal(janela.get());
    }
    AjustarItensDasOpcoes();
}

// Re-reads the company's parameters and shows or hides the menu items that depend on them. If the
// parameters cannot be reopened the error is shown and the menu stays as it was.
void AjustarItensDasOpcoes()
{
    if (!ModuloDados)
        return;
    try {
        ModuloDados->ReabrirParametrosEmpresa();
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
        return;
    }
    QStringList itens;
    // Sets an item's tag and visibility together and notes its name for the main window. Switched
    // on, "imcAdiantamento" gets tag 101 and is shown; switched off, it gets -1 and is hidden.
    auto ligar = [&itens](const char *nome, bool ligado, int tag) {
        const QString item = QString::fromLatin1(nome);
        DefinirTagDoItem(item, ligado ? tag : -1);
        OcultarItemDoMenu(item, !ligado);
        itens << item;
    };
    const bool adiantamento = parametroDasOpcoesLigado("UsarAdiantamento");
    ligar("immAdiantamento", adiantamento, 0);
    ligar("imcAdiantamento", adiantamento, 101);
    ligar("imtCategorizacaoDespesas", parametroDasOpcoesLigado("UsarCategorizaçãoDespesasCS"), 14);
    ligar("imcProdutoSimilares", true, 0);
    // Without this customisation the two items are switched off. With it they are not touched here
    // and do not enter the list.
    if (!PersonalizacaoCliente(21))
        for (const char *nome : {"imcCaixa", "immCaixa"})
            ligar(nome, false, -1);
    // The settings above are made by item name; the open main window, if there is one, is then
    // told which items to apply again.
    if (TJanelaPrincipal *principal = JanelaPrincipal())
        principal->ReaplicarItensDoMenu(itens);
}
