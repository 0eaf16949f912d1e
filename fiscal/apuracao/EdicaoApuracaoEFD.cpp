/*
 * Holds what the apuração editors share: the header line with number, branch and period, the
 * detail grids under it and the save that covers both. A derived constructor adds its fields,
 * registers its grids with RegistrarGrade and ends with Concluir, which opens the data. From then
 * on the state of TabelaEdicao decides what Ajustar enables, and changes in the grids are held in
 * batch until GravarRegistro. AntesDeGravarRegistro cleans the rows and checks the header, while
 * AntesDeExcluirRegistro removes dependent rows first. The list grades_ ties these steps together,
 * and its order matters.
 */
#include "fiscal/apuracao/EdicaoApuracaoEFD.h"

#include "fiscal/DialogosDeArquivo.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/janela/Conteineres.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Field.h"
#include "platform/settings/Storage.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QScreen>
#include <QScopedValueRollback>
#include <QPushButton>
#include <utility>

// One filled column is enough. A column the dataset lacks, a null and a text of blanks all count
// as empty, while a zero counts as filled. An empty list of columns gives false, so a grid
// registered without identifying columns has its rows taken as unidentified.
bool LinhaIdentificada(const db::Dataset &dados, const QStringList &colunas)
{
    for (const QString &c : colunas)
        if (const db::Field *f = dados.findField(c); f && !f->value().isNull() && !f->value().toString().trimmed().isEmpty())
            return true;
    return false;
}

// The window name must match the descriptor's exactly. One that is not listed gives an empty
// string, and CaminhoDaLocalizacao then falls back to the base's path.
QString fiscal::NomeDaLocalizacaoDaApuracao(const QString &nomeDaJanela)
{
    static const std::pair<const char *, const char *> nomes[] = {
        {"EdicaoApuracaoICMSEFD", "Localizar Registro de Apuração do ICMS - EFD"},
        {"EdicaoApuracaoICMSSTEFD", "Localizar Registro de Apuração do ICMS ST - EFD"},
        {"EdicaoApuracaoICMSDifalEFD", "Localizar Registro de Apuração do ICMS Difal - EFD"},
        {"EdicaoApuracaoIPIEFD", "Localizar Registro de Apuração do IPI - EFD"},
        {"EdicaoApuracaoCIAPEFD", "Localizar Registro de Apuração do CIAP - EFD"},
        {"EdicaoCreditosFiscaisEFD", "Localizar Registro de Controle de Créditos Fiscais do ICMS - EFD"},
        {"EdicaoApuracaoCPRB", "Localizar Registro de Apuração da CPRB"},
    };
    for (const auto &[janela, nome] : nomes)
        if (nomeDaJanela == QLatin1String(janela))
            return QString::fromUtf8(nome);
    return {};
}

// An empty result means the window has no menu item here, and VerificarDireitoDoItem then has no
// right to ask for.
QString fiscal::ItemDoMenuDaApuracao(const QString &nomeDaJanela)
{
    static const std::pair<const char *, TIdDoItem> itens[] = {
        {"EdicaoApuracaoICMSEFD", itm::imcApuracaoICMSEFD},
        {"EdicaoApuracaoICMSSTEFD", itm::immEdicaoApuracaoICMSSTEFD},
        {"EdicaoApuracaoICMSDifalEFD", itm::immEdicaoApuracaoICMSDifalEFD},
        {"EdicaoApuracaoIPIEFD", itm::imcApuracaoIPIEFD},
        {"EdicaoApuracaoCIAPEFD", itm::imcApuracaoCIAPEFD},
        {"EdicaoCreditosFiscaisEFD", itm::imcControleCreditosFiscaisEFD},
    };
    for (const auto &[janela, item] : itens)
        if (nomeDaJanela == QLatin1String(janela))
            return QString::fromUtf8(ItemDoMenu(item).Nome);
    return {};
}

// Builds the header and the queries from the descriptor but opens nothing, since the derived class
// has yet to add its fields and grids. Opening is left to Concluir.
TEdicaoApuracaoEFD::TEdicaoApuracaoEFD(const TDescricaoApuracaoEFD &descricao, QWidget *dono, int modo,
                                       std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante)), descricao_(descricao), modo_(modo)
{
    setObjectName(descricao.NomeDaJanela);
    setWindowTitle(descricao.Titulo);
    Posicionamento.setOptions(int(ui::PlacementOption::Location));
    MemoriaBeforeRestorePlacement();
    // The editor holds one apuração at a time, found by its key. The names are put in brackets
    // because they may carry accented letters.
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from [%1]").arg(descricao.Tabela),
                                    QStringLiteral("where [%1]=:CHAVE").arg(descricao.ColunaChave)});
    stpBuscaNumeracao.setProcedureName(descricao.Numeracao + QStringLiteral(";1"));
    // The output parameter is the only one declared, under the name by which ObterProximoNumero
    // looks for it after the procedure has run.
    stpBuscaNumeracao.params().clear();
    stpBuscaNumeracao.params().add(db::Param(descricao.SaidaDaNumeracao, db::FieldType::Integer, db::ParamDirection::Output));

    // the lookup lists the apurações by period, then branch
    DataSetLocalizacao = std::make_unique<db::Dataset>(QStringLiteral("qryLocalizarApuracao"));
    DataSetLocalizacao->setLockType(db::LockType::ReadOnly);
    DataSetLocalizacao->setSql(
        QStringLiteral("select * from [%1] order by [%2], Filial").arg(descricao.Tabela, descricao.ColunaDataInicial));
    if (ModuloDados) {
        DataSetLocalizacao->setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(*DataSetLocalizacao);
    }

    cabecalho_ = new QHBoxLayout;
    // Adds a caption and its field at the end of the header line, so the order of the calls is the
    // order on the screen.
    const auto rotulo = [this](const QString &texto, QWidget *campo) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(campo);
        cabecalho_->addWidget(l);
        cabecalho_->addWidget(campo);
    };
    edtApuracao = new TDBChave(this);
    edtApuracao->setObjectName(QStringLiteral("edtApuracao"));
    edtApuracao->DefinirDataSource(&dtsTabelaEdicao);
    edtApuracao->SearchField = descricao.ColunaChave;
    // a number typed stays; an empty one is drawn from the sequence at the save
    edtApuracao->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtApuracao->setMaximumWidth(90);
    rotulo(QStringLiteral("Número"), edtApuracao);
    edtFilial = new TDBEdicao(this, QStringLiteral("edtFilial"), &dtsTabelaEdicao, QStringLiteral("Filial"));
    edtFilial->setMaximumWidth(60);
    rotulo(QStringLiteral("Filial"), edtFilial);
    // the branch's name beside its code: a name chosen writes the code into the header
    cbxFilial = new QComboBox(this);
    cbxFilial->setObjectName(QStringLiteral("cbxFilial"));
    cbxFilial->setMinimumWidth(180);
    cabecalho_->addWidget(cbxFilial);
    fiscal::PreencherFiliais(this, edtFilial, cbxFilial);
    // The activated signal comes from a choice of the operator and not from code that sets the
    // current item, so filling the list does not write to the record.
    connect(cbxFilial, &QComboBox::activated, this, Protegido(this, QStringLiteral("TEdicaoApuracaoEFD::cbxFilialClick"), [this] {
                const QString codigo = cbxFilial->currentData().toString();
                if (!TabelaEdicao.isActive() || codigo.isEmpty())
                    return;
                // A record in browse state does not take a value until it is put in edit; one
                // being inserted or edited already does. An item without a code was turned away
                // above and changes nothing.
                if (TabelaEdicao.state() == db::DatasetState::Browse)
                    TabelaEdicao.edit();
                TabelaEdicao.fieldByName(QStringLiteral("Filial")).setValue(codigo);
            }));
    edtDataInicial = new TDBEdicao(this, QStringLiteral("edtDataInicial"), &dtsTabelaEdicao, descricao.ColunaDataInicial);
    rotulo(QStringLiteral("Data inicial"), edtDataInicial);
    edtDataFinal = new TDBEdicao(this, QStringLiteral("edtDataFinal"), &dtsTabelaEdicao, descricao.ColunaDataFinal);
    rotulo(QStringLiteral("Data final"), edtDataFinal);
    AreaCliente()->addLayout(cabecalho_);

    btnOK->hide();
    // "Fechar" stands alone at the left; the record's buttons stay at the right
    auto *esquerda = CriarPainelAlinhado(pnlInferior, QStringLiteral("pnlFechar"), ui::Align::Left);
    auto *linhaFechar = new QHBoxLayout(esquerda);
    linhaFechar->setContentsMargins(0, 0, 0, 0);
    // A change of parent hides a widget in Qt, which is why show is called once the button is in
    // its new layout.
    btnCancelar->setParent(esquerda);
    linhaFechar->addWidget(btnCancelar);
    btnCancelar->show();
    AjustarAoConteudo(esquerda);
    AjustarAoConteudo(pnlBotoes);
    if (modo == 1)
        btnExcluir->hide();
    // the right is asked before the question
    disconnect(btnExcluir, &QPushButton::clicked, this, nullptr);
    // The earlier connections from this button to the window are dropped first; otherwise the
    // deletion would run twice, once without the right having been checked. The check raises when
    // the right is missing, so btnExcluirClick and its question are not reached.
    connect(btnExcluir, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoApuracaoEFD::btnExcluirClick"), [this] {
                VerificarDireitoDoItem(QStringLiteral("excluir"));
                btnExcluirClick(btnExcluir);
            }));
}

// Raises if the main window says the editor's menu item is not granted. With no main window, or no
// item for this editor, it returns without raising.
void TEdicaoApuracaoEFD::VerificarDireitoDoItem(const QString &acao) const
{
    const QString item = fiscal::ItemDoMenuDaApuracao(descricao_.NomeDaJanela);
    if (TJanelaPrincipal *principal = JanelaPrincipal(); principal && !item.isEmpty() && !principal->ItemLiberado(item))
        throw EErro(QString::fromUtf8("Você não tem permissão para %1 esta apuração.").arg(acao));
}

// Must be the last building step of a derived constructor: it loads the data controls found in the
// window, opens the header and then the grids, so a field or grid added later would miss it.
void TEdicaoApuracaoEFD::Concluir()
{
    // the editor's apply button, at the end of the header line: what saves the header saves it
    btnSalvarApuracao = btnAplicar;
    // The button moves from its panel to the header line or, if the derived class has set
    // linhaDoBotao_, to that line. The change of parent hides it, so it is shown again below.
    btnSalvarApuracao->setParent(this);
    btnSalvarApuracao->setObjectName(QStringLiteral("btnSalvarApuracao"));
    btnSalvarApuracao->setText(QStringLiteral("Gravar"));
    btnSalvarApuracao->setToolTip(QStringLiteral("Gravar a apuração"));
    btnSalvarApuracao->show();
    QHBoxLayout *linha = linhaDoBotao_ ? linhaDoBotao_ : cabecalho_;
    linha->addWidget(btnSalvarApuracao);
    linha->addStretch();
    if (linha != cabecalho_)
        cabecalho_->addStretch();
    CarregarControlesDados(this);
    TabelaEdicao.open();
    // Details already open are left as they are, and the header is open by now, which gives their
    // rows a master to follow.
    for (const Grade &g : grades_)
        if (ModuloDados && !g.dados->isActive())
            g.dados->open();
    Inicializar();
    Ajustar();
}

QString TEdicaoApuracaoEFD::CaminhoDaLocalizacao(const QString &tabela) const
{
    const QString nome = fiscal::NomeDaLocalizacaoDaApuracao(descricao_.NomeDaJanela);
    return nome.isEmpty() ? TEdicaoBase::CaminhoDaLocalizacao(tabela) : nome;
}

void TEdicaoApuracaoEFD::MemoriaBeforeRestorePlacement()
{
    Memoria.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
    Memoria.setFormName(descricao_.NomeDaJanela);
}

// Gives Enter a way out of a registered grid from a row whose first column is empty. Other keys
// and objects go to the base. Returning false hands the key to the grid itself, and returning true
// consumes it.
bool TEdicaoApuracaoEFD::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return TEdicaoBase::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return TEdicaoBase::eventFilter(objeto, evento);
    for (const Grade &g : grades_) {
        if (g.grade != objeto || !g.grade->model())
            continue;
        const QModelIndex atual = g.grade->currentIndex();
        // The first column is read from the model by the field's value and not by its displayed
        // text. With no current cell the value is null and the row counts as empty.
        const QVariant primeira = atual.isValid() ? g.grade->model()->data(g.grade->model()->index(atual.row(), 0), ui::DatasetModel::FieldValueRole)
                                                  : QVariant();
        const bool vazia = primeira.isNull() || primeira.toString().trimmed().isEmpty();
        // A grid that hangs on another grid keeps its normal Enter in the first column. In the
        // other columns the key is consumed, and focus moves on if the first column is empty.
        if (g.mestre) {
            if (!atual.isValid() || atual.column() == 0)
                return false;
            if (vazia)
                focusNextChild();
            return true;
        }
        // A grid under the header leaves when Enter comes in the second column of a row with an
        // empty first one. The cell is set back to the first column beforehand, so a return to the
        // grid starts at the beginning of the row.
        if (atual.isValid() && atual.column() == 1 && vazia) {
            g.grade->setCurrentIndex(g.grade->model()->index(atual.row(), 0));
            focusNextChild();
            return true;
        }
        return false;
    }
    return TEdicaoBase::eventFilter(objeto, evento);
}

// Ties a detail grid to the save, the enabling and the key handling. Call it before Concluir,
// which opens what is registered, and register a master before the grids that hang on it, because
// the rows are cleaned in reverse order. The first grid registered is the one that gets the focus
// after a new header is saved.
void TEdicaoApuracaoEFD::RegistrarGrade(TGradeEdicao *grade, db::Dataset &dados, QStringList identificacao, db::Dataset *mestre,
                                        const QString &ligacao)
{
    dados.setTag(0);
    // Batch mode holds the rows posted in the grid until the save, and those held rows are what
    // AlteracoesPendentes finds through updatesPending.
    dados.setLockType(db::LockType::BatchOptimistic);
    if (ModuloDados)
        dados.setConnection(&ModuloDados->Empresa);
    if (auto *fonte = grade->dataSource())
        AdicionarComponente(*fonte);
    AdicionarComponente(dados);
    grades_.push_back({grade, &dados, std::move(identificacao), mestre, ligacao});
    grade->installEventFilter(this);
    // a new row hangs on its master's current row: the header, or the adjustment shown
    const QString coluna = ligacao.isEmpty() ? descricao_.ColunaChave : ligacao;
    // With a link given, master and detail use the same column name. Without one the value comes
    // from the header's key, and goes into ColunaDosDetalhes if the descriptor names it, or into a
    // column named like the key if not.
    const QString colunaDoDetalhe = ligacao.isEmpty() && !descricao_.ColunaDosDetalhes.isEmpty() ? descricao_.ColunaDosDetalhes : coluna;
    db::Dataset *origem = mestre ? mestre : &TabelaEdicao;
    dados.onNewRecord.set([coluna, colunaDoDetalhe, origem](db::Dataset &d) {
        // the save fills it when the master is new: the operator never types it
        if (db::Field *f = d.findField(colunaDoDetalhe)) {
            // The master's key may still be null when the row is typed, and a required field would
            // then refuse the post.
            f->setRequired(false);
            f->setValue(origem->fieldByName(coluna).value());
        }
    });
    // A move to another row or a post can change whether the master row is stored, and with it
    // whether the grids hanging on it may be used.
    dados.afterScroll.set([this](db::Dataset &) { Ajustar(); });
    dados.afterPost.set([this](db::Dataset &) { Ajustar(); });
}

// A positive number typed is kept: "12" gives 12 and the sequence is not touched. An empty text, a
// zero or letters all convert to 0 or less and draw the next number from the procedure. A null
// answer raises, so no apuração goes on without a number.
void TEdicaoApuracaoEFD::ObterProximoNumero()
{
    if (!CampoChave)
        return;
    const int digitado = TextoDaChave().trimmed().toInt();
    if (digitado > 0) {
        CampoChave->setValue(digitado);
        return;
    }
    stpBuscaNumeracao.prepare();
    stpBuscaNumeracao.execProc();
    const db::Param *numero = stpBuscaNumeracao.findParam(descricao_.SaidaDaNumeracao);
    if (!numero || numero->isNull())
        throw EErro(QStringLiteral("O procedimento de numeração não devolveu o número da apuração"));
    CampoChave->setValue(numero->asInteger());
}

// Fixes the window's size, cut to the room there is: 760 by 330 in an area 700 wide becomes 700 by
// 330. The room is the MDI area's if it already has a width, or else the primary screen's; with
// neither, the size asked for is used uncut.
void TEdicaoApuracaoEFD::TamanhoFixo(int largura, int altura)
{
    // single border: no maximise button, and never larger than where it is shown
    QSize espaco;
    if (QMdiArea *area = ui::mdiArea(); area && area->viewport()->width() > 0)
        espaco = area->viewport()->size();
    else if (QScreen *tela = QGuiApplication::primaryScreen())
        espaco = tela->availableGeometry().size();
    QSize tamanho(largura, altura);
    if (espaco.isValid())
        tamanho = tamanho.boundedTo(espaco);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Kept for event, which needs the size chosen here to tell how far the fields have outgrown
    // it.
    tamanhoFixo_ = tamanho;
    setFixedSize(tamanho);
}

bool TEdicaoApuracaoEFD::event(QEvent *evento)
{
    // The base goes first, so the minimum size read below is the one its handling of the event has
    // left.
    const bool tratado = TEdicaoBase::event(evento);
    // the frame's minimum follows the fields; it stays fixed unless they need more room
    if (tamanhoFixo_.isValid() && (evento->type() == QEvent::Show || evento->type() == QEvent::LayoutRequest)) {
        const QSize tamanho = tamanhoFixo_.expandedTo(minimumSize());
        // The size is set only when it differs. Setting it on every layout request could bring on
        // another request, and the test lets the exchange come to rest.
        if (minimumSize() != tamanho || maximumSize() != tamanho)
            setFixedSize(tamanho);
    }
    return tratado;
}

bool TEdicaoApuracaoEFD::btnSalvarApuracaoClick()
{
    TAmpulheta ampulheta;
    // Read before the save, because a successful save takes the record out of the insert state.
    const bool novo = TabelaEdicao.state() == db::DatasetState::Insert;
    QString mensagem;
    GravarRegistro(true, mensagem, nullptr, true);
    // Has to come before the focus is moved: the grids are disabled while the header is new, and a
    // disabled grid does not pass the test below.
    Ajustar();
    // a header just stored goes on to its first detail grid
    if (novo && Gravou() && !grades_.empty() && grades_.front().grade->isEnabled())
        grades_.front().grade->setFocus();
    return Gravou();
}

// A new header gives false on purpose for the closing: it is dropped there and not saved.
// Otherwise an open edit of the header, a row being typed in a grid or rows held in batch each
// count as a change.
bool TEdicaoApuracaoEFD::AlteracoesPendentes() const
{
    if (!TabelaEdicao.isActive() || TabelaEdicao.state() == db::DatasetState::Insert)
        return false;
    if (TabelaEdicao.state() == db::DatasetState::Edit)
        return true;
    for (const Grade &g : grades_)
        if (g.dados->isActive()
            && (g.dados->state() == db::DatasetState::Insert || g.dados->state() == db::DatasetState::Edit || g.dados->updatesPending()))
            return true;
    return false;
}

void TEdicaoApuracaoEFD::FormCloseQuery(bool &podeFechar)
{
    // Calls the window class directly and passes over TEdicaoBase, whose own closing steps are
    // replaced by the ones below.
    TJanela::FormCloseQuery(podeFechar);
    if (!podeFechar)
        return;
    // An edited header and the rows held in the grids are saved without a question, through
    // the save's own checks: a change of another workstation keeps the window open. A header
    // never saved goes without a question.
    if (TabelaEdicao.isActive() && TabelaEdicao.state() == db::DatasetState::Edit) {
        // Text still in the focused field has not reached the record yet; this pushes it there so
        // the save below includes it.
        try {
            dtsTabelaEdicao.notifyUpdateData();
        } catch (const std::exception &) {
            // the field refused the text typed: the save below shows why
        }
    }
    if (AlteracoesPendentes()) {
        TAmpulheta ampulheta;
        QString mensagem;
        GravarRegistro(true, mensagem, nullptr, true);
        Ajustar();
        // A failed save leaves at once, before the cancel further down, so what was typed stays in
        // the window.
        if (!Gravou()) {
            podeFechar = false;
            return;
        }
    }
    // what is left is a header never saved: dropped without the question
    const QScopedValueRollback<bool> semPergunta(Interativo, false);
    // Interativo is false just for this call, and the guard puts it back on leaving, even if the
    // cancel raises.
    DataSetsCancel();
}

void TEdicaoApuracaoEFD::GravarRegistro(bool mostrarErros, QString &mensagem, int *chave, bool restaurar)
{
    // Marks the whole save through Gravando, and the guard restores the former value when the base
    // raises as well.
    const QScopedValueRollback<bool> gravando(Gravando, true);
    TEdicaoBase::GravarRegistro(mostrarErros, mensagem, chave, restaurar);
}

void TEdicaoApuracaoEFD::AtualizarControles()
{
    TEdicaoBase::AtualizarControles();
    Ajustar();
}

// Sets which grids and buttons can be used from the header's state. It does nothing while the
// header is closed or Ajustando is set.
void TEdicaoApuracaoEFD::Ajustar()
{
    if (!TabelaEdicao.isActive() || Ajustando)
        return;
    const bool novo = TabelaEdicao.state() == db::DatasetState::Insert;
    for (const Grade &g : grades_) {
        bool habilitar = !novo;
        // A master row with its link filled and in browse state opens the grid below it; the same
        // row being edited or inserted closes it until it is posted.
        if (habilitar && g.mestre)
            // rows hang on a stored master row: one the save has not numbered yet has none
            habilitar = g.mestre->isActive() && !g.mestre->isEmpty() && g.mestre->state() == db::DatasetState::Browse &&
                        LinhaIdentificada(*g.mestre, {g.ligacao});
        g.grade->setEnabled(habilitar);
    }
    // Handlers of a registered grid may call this before Concluir has set the button, so the
    // pointer is tested.
    if (btnSalvarApuracao)
        btnSalvarApuracao->setEnabled(novo || RegistroModificado());
}

// Settles the rows being typed and removes the ones left without identification, so the save does
// not meet half-filled rows. It goes through the grids in reverse order of registration.
void TEdicaoApuracaoEFD::DescartarLinhasSemIdentificacao()
{
    const auto ehMestre = [this](const db::Dataset *d) {
        for (const Grade &g : grades_)
            if (g.mestre == d)
                return true;
        return false;
    };
    // details of details first: a dropped adjustment takes nothing of theirs along
    for (auto g = grades_.rbegin(); g != grades_.rend(); ++g) {
        db::Dataset &d = *g->dados;
        if (!d.isActive())
            continue;
        // A new row without identification is cancelled; any other row being typed is posted, so
        // that it joins the batch the save writes.
        if (d.state() == db::DatasetState::Insert && !LinhaIdentificada(d, g->identificacao))
            d.cancel();
        else if (d.state() == db::DatasetState::Insert || d.state() == db::DatasetState::Edit)
            d.post();
        // rows typed and left without their identifying column go too; a master's rows are not
        // walked, so that its details keep the rows they show
        if (ehMestre(&d))
            continue;
        d.first();
        // The cursor advances only past a row that is kept. After a removal it already stands on
        // the following row, and a further step would leave that one unchecked.
        while (!d.eof())
            if (!LinhaIdentificada(d, g->identificacao))
                d.remove();
            else
                d.next();
    }
}

// Cleans the grids, then requires a branch and a period in order. Start and end on the same day
// are accepted. If the descriptor asks for one apuração per period, it also looks for another with
// the same branch and dates, and with the same state or code where the descriptor names those
// columns.
void TEdicaoApuracaoEFD::AntesDeGravarRegistro()
{
    DescartarLinhasSemIdentificacao();
    const QString filial = TabelaEdicao.fieldByName(QStringLiteral("Filial")).asString().trimmed();
    const QVariant inicio = TabelaEdicao.fieldByName(descricao_.ColunaDataInicial).value();
    const QVariant fim = TabelaEdicao.fieldByName(descricao_.ColunaDataFinal).value();
    if (filial.isEmpty())
        throw EErro(QStringLiteral("Filial deve ser informada"));
    if (inicio.isNull() || fim.isNull())
        throw EErro(QStringLiteral("Período deve ser informado"));
    if (fim.toDateTime() < inicio.toDateTime())
        throw EErro(QStringLiteral("A data final deve ser posterior à data inicial"));
    if (!descricao_.UmaPorPeriodo)
        return;
    // The unique index refuses a second one too; this says which apuração holds the period.
    db::Dataset outra(QStringLiteral("qryApuracaoDoPeriodo"));
    outra.setConnection(TabelaEdicao.connection());
    outra.setLockType(db::LockType::ReadOnly);
    const QString &estado = descricao_.ColunaDoEstado;
    const QString &codigo = descricao_.ColunaDoCodigo;
    // The state and code conditions are added only for descriptors that have those columns, and
    // their parameters are set under the same tests below. Coalesce lets a null code stored match
    // an empty one typed.
    outra.setSql(QStringLiteral("select [%1] from [%2] where Filial = :FILIAL and [%3] = :INICIO and [%4] = :FIM")
                     .arg(descricao_.ColunaChave, descricao_.Tabela, descricao_.ColunaDataInicial, descricao_.ColunaDataFinal)
                 + (estado.isEmpty() ? QString() : QStringLiteral(" and [%1] = :ESTADO").arg(estado))
                 + (codigo.isEmpty() ? QString() : QStringLiteral(" and coalesce([%1], '') = :CODIGO").arg(codigo)));
    if (!codigo.isEmpty())
        outra.paramByName(QStringLiteral("CODIGO")).setValue(TabelaEdicao.fieldByName(codigo).asString().trimmed());
    outra.paramByName(QStringLiteral("FILIAL")).setValue(filial);
    if (!estado.isEmpty()) {
        const QString uf = TabelaEdicao.fieldByName(estado).asString().trimmed();
        if (uf.isEmpty())
            throw EErro(QStringLiteral("UF deve ser informada"));
        outra.paramByName(QStringLiteral("ESTADO")).setValue(uf);
    }
    outra.paramByName(QStringLiteral("INICIO")).setValue(inicio);
    outra.paramByName(QStringLiteral("FIM")).setValue(fim);
    outra.open();
    const QVariant propria = TabelaEdicao.fieldByName(descricao_.ColunaChave).value();
    for (outra.first(); !outra.eof(); outra.next()) {
        const QVariant numero = outra.field(0).value();
        // While inserting, any row found is another apuração. While editing, the record may find
        // itself: number 7 passes over 7 and raises on 9.
        if (TabelaEdicao.state() == db::DatasetState::Insert || numero.toInt() != propria.toInt())
            throw EErro(QStringLiteral("Já existe a apuração %1 da filial %2 para este período; a apuração não foi gravada.")
                            .arg(numero.toString(), filial));
    }
}

// Runs each statement on the header's connection with the current key. The key is bound where the
// statement has a CHAVE parameter, so a statement without one is run as it stands.
void TEdicaoApuracaoEFD::Executar(const QStringList &comandos)
{
    const QVariant chave = TabelaEdicao.fieldByName(descricao_.ColunaChave).value();
    for (const QString &sql : comandos) {
        db::Dataset comando(QStringLiteral("qryExclusaoDependente"));
        comando.setConnection(TabelaEdicao.connection());
        comando.setSql(sql);
        if (db::Param *p = comando.findParam(QStringLiteral("CHAVE")))
            p->setValue(chave);
        comando.execSQL();
    }
}

// A null key means nothing was stored, so there are no dependent rows to delete. Otherwise the
// statements run while the header's row still exists.
void TEdicaoApuracaoEFD::AntesDeExcluirRegistro()
{
    if (TabelaEdicao.fieldByName(descricao_.ColunaChave).value().isNull())
        return;
    Executar(ExclusoesDependentes());
    if (ExclusoesDependentes().isEmpty())
        return;
    // their rows are gone with the statements: the grids' own deletes would find none
    for (const Grade &g : grades_)
        if (g.mestre && g.dados->isActive()) {
            // Applies to the grids that hang on another grid. The cancel drops a row still being
            // typed, which then does not stand in the way of the close.
            g.dados->cancel();
            g.dados->close();
        }
}

// Brings back the grids that AntesDeExcluirRegistro closed. Those still open are not touched and
// so keep the rows they hold, and Ajustar then sets again which ones can be used.
void TEdicaoApuracaoEFD::ReabrirDetalhes()
{
    for (const Grade &g : grades_)
        if (!g.dados->isActive() && ModuloDados)
            g.dados->open();
    Ajustar();
}
