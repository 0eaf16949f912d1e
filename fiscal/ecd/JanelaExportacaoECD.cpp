/*
 * Builds and runs the ECD export window, in a 2014 or a 2013 layout chosen by geracao_, and puts
 * it and the related fiscal windows on the menu. The constructor creates the controls, fills the
 * lists and then brings back the kept options; controls that belong to one layout stay null in the
 * other, so shared code tests them or geracao_ first. Abrir shows the window modally, Gerar checks
 * the options and accepts, and only then does Executar hand them to the export under a progress
 * window. Participants travel apart from the options: the grid is loaded from and saved to
 * CadastrosECD, keyed by the two period dates.
 */
#include "fiscal/ecd/JanelaExportacaoECD.h"

#include "fiscal/DialogosDeArquivo.h"
#include "fiscal/ecd/JanelaExportacaoECDAnterior.h"
#include "fiscal/ecd/JanelaExportacaoFCONT.h"
#include "fiscal/ecd/JanelaExportacaoManad.h"
#include "fiscal/ecd/JanelaExportacaoSinco.h"
#include "fiscal/ecd/JanelaImportacaoPlanoReferencial.h"
#include "fiscal/ecd/JanelasAnteriores_p.h"
#include "fiscal/ecd/TabelasECD.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/evolucao/EvolucaoComLista.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fiscal::ecd {

namespace {

// A form's row whose label names its control, so the label finds it.
void Rotulada(QFormLayout *formulario, const QString &texto, QWidget *controle)
{
    // The label is created under the control's own parent, so both belong to the same page or
    // group box before the form lays them out.
    auto *rotulo = new QLabel(texto, controle->parentWidget());
    rotulo->setBuddy(controle);
    formulario->addRow(rotulo, controle);
}

// The progress window as the run reports to it.
class TAcompanhamentoNaEvolucao : public TAcompanhamentoECD {
public:
    // Every report below tests e_ first, so a run that outlasts its progress window carries on and
    // its reports are simply dropped.
    explicit TAcompanhamentoNaEvolucao(TEvolucaoComLista *e) : e_(e) {}
    void Fase(const QString &t) override
    {
        if (e_)
            e_->DefinirFase(t);
    }
    void Preparar(int percentual, int quantidade) override
    {
        if (e_)
            e_->Preparar(percentual, quantidade, 100);
    }
    void Item() override
    {
        if (e_)
            e_->AvancarItem();
    }
    void Informacao(const QString &t) override
    {
        if (e_)
            e_->AdicionarOcorrencia(t);
    }

private:
    // QPointer turns null by itself when the window is destroyed; a plain pointer would dangle if
    // that happened in the middle of a run.
    QPointer<TEvolucaoComLista> e_;
};

// A registration's number beside its list, the label naming the number.
void CadastroComLista(QFormLayout *formulario, QWidget *dono, QLineEdit *codigo, QComboBox *lista)
{
    // Rotulada first ties the label to the row's container, which is not where one types. The
    // label is then looked up again and its buddy moved to the code field.
    QWidget *linha = janelas::CodigoComLista(dono, codigo, lista);
    Rotulada(formulario, QStringLiteral("Cadastro"), linha);
    if (auto *rotulo = qobject_cast<QLabel *>(formulario->labelForField(linha)))
        rotulo->setBuddy(codigo);
}

// A date picker whose first day stands for a date not given.
QDateEdit *Data(QWidget *dono, const char *nome, bool hoje)
{
    // The server's date is used only when hoje is set and ModuloDados exists; otherwise the picker
    // starts on its minimum, 01/01/1900, which is its empty state.
    auto *d = new QDateEdit(dono);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setDate(hoje && ModuloDados ? ModuloDados->ObterDataServidor() : d->minimumDate());
    return d;
}

QLineEdit *Texto(QWidget *dono, const char *nome)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

QComboBox *Combo(QWidget *dono, const char *nome, const QStringList &itens)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    return c;
}

// Turns the picker's empty state into a null QDate, so the options never carry 01/01/1900 as if
// someone had chosen it.
QDate Escolhida(const QDateEdit *d)
{
    return DataPreenchida(d) ? d->date() : QDate();
}

// A combo's choice from its stored text; a text not among its items keeps the default.
void Escolher(QComboBox *c, const QString &texto)
{
    // findText looks for the whole text, case included, and gives -1 when there is no match, in
    // which case the current item stays.
    if (const int i = c->findText(texto); i >= 0)
        c->setCurrentIndex(i);
}

}

// Order matters throughout: controls first, then the lists from the database, then the
// connections, and the kept options last, since restoring them relies on all three.
TExportacaoECD::TExportacaoECD(TGeracaoDoLivro geracao, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), geracao_(geracao)
{
    const bool de2014 = geracao_ == TGeracaoDoLivro::De2014;
    setObjectName(IdentificadorDasOpcoesECD(geracao_));
    setWindowTitle(QString::fromUtf8("Exportação ECD"));
    resize(de2014 ? QSize(550, 550) : QSize(760, 515));
    auto *coluna = new QVBoxLayout(this);
    // GrupoDoPeriodo sets both date pointers, so it has to run before anything that names,
    // connects or reads them.
    coluna->addWidget(GrupoDoPeriodo(this, edtDataInicial, edtDataFinal));
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));

    paginas = new QTabWidget(this);
    coluna->addWidget(paginas, 1);

    auto *informacoes = new QWidget(paginas);
    auto *fi = new QFormLayout(informacoes);
    edtFinalidade = Texto(informacoes, "edtFinalidade");
    Rotulada(fi, QStringLiteral("Natureza:"), edtFinalidade);
    cbxFinalidade = Combo(informacoes, "cbxFinalidade", ItensDaFinalidade());
    Rotulada(fi, QStringLiteral("Finalidade:"), cbxFinalidade);
    edtHash = Texto(informacoes, "edtHash");
    Rotulada(fi, QStringLiteral("Hash Original:"), edtHash);
    edtNIREOriginal = Texto(informacoes, "edtNIREOriginal");
    Rotulada(fi, QStringLiteral("NIRE Substituído:"), edtNIREOriginal);
    cbxSitInicio = Combo(informacoes, "cbxSitInicio", ItensDaSituacaoInicio());
    Rotulada(fi, QString::fromUtf8("Situação inicio:"), cbxSitInicio);
    edtOrdem = new QSpinBox(informacoes);
    edtOrdem->setObjectName(QStringLiteral("edtOrdem"));
    // The same 0 to 999999 range limits a restored value, as QSpinBox clamps whatever setValue
    // receives.
    edtOrdem->setRange(0, 999999);
    Rotulada(fi, QStringLiteral("Ordem:"), edtOrdem);
    edtArquivamento = Data(informacoes, "edtArquivamento", false);
    Rotulada(fi, QStringLiteral("Arquivamento:"), edtArquivamento);
    edtNIRE = Texto(informacoes, "edtNIRE");
    Rotulada(fi, QStringLiteral("NIRE:"), edtNIRE);
    cbxPorte = Combo(informacoes, "cbxPorte", ItensDoPorte());
    Rotulada(fi, QStringLiteral("Porte:"), cbxPorte);
    cbxSituacao = Combo(informacoes, "cbxSituacao", ItensDaSituacaoEspecial());
    Rotulada(fi, QString::fromUtf8("Situação especial:"), cbxSituacao);
    rdbApuracao = Combo(informacoes, "rdbApuracao", ItensDaApuracao());
    Rotulada(fi, QString::fromUtf8("Apuração:"), rdbApuracao);
    edtEncerramento = Data(informacoes, "edtEncerramento", false);
    Rotulada(fi, QString::fromUtf8("Data de encerramento da atividade social:"), edtEncerramento);
    // The two layouts part here: edtTipoECD exists only in the 2014 one, the auditor's fields only
    // in the 2013 one. Opcoes, TextoDasOpcoes and AplicarOpcoes follow the same split.
    if (de2014) {
        edtTipoECD = Combo(informacoes, "edtTipoECD", ItensDoTipoECD());
        Rotulada(fi, QStringLiteral("Tipo:"), edtTipoECD);
    } else {
        auto *auditoria = new QGroupBox(QStringLiteral("Auditoria"), informacoes);
        auto *fa = new QFormLayout(auditoria);
        edtAuditor = Texto(auditoria, "edtAuditor");
        Rotulada(fa, QStringLiteral("Nome do Auditor"), edtAuditor);
        edtCVM = Texto(auditoria, "edtCVM");
        Rotulada(fa, QString::fromUtf8("Inscrição na CVM"), edtCVM);
        fi->addRow(auditoria);
    }
    paginas->addTab(informacoes, QString::fromUtf8("Informações"));

    auto *opcoes = new QWidget(paginas);
    auto *fo = new QFormLayout(opcoes);
    cbxBalanco = new QCheckBox(QString::fromUtf8("Gerar balanço"), opcoes);
    cbxBalanco->setObjectName(QStringLiteral("cbxBalanco"));
    fo->addRow(cbxBalanco);
    if (de2014) {
        edtNivel = new QSpinBox(opcoes);
        edtNivel->setObjectName(QStringLiteral("edtNivel"));
        edtNivel->setRange(1, 20);
        // The default of 2 holds until a kept level is found; AplicarOpcoes skips an empty one so
        // that this default is not lost.
        edtNivel->setValue(2);
        edtNivel->setAlignment(Qt::AlignRight);
        Rotulada(fo, QString::fromUtf8("Nível de detalhamento:"), edtNivel);
    }
    auto *demonstrativo = new QGroupBox(opcoes);
    auto *fd = new QFormLayout(demonstrativo);
    cbxDemonstrativo = new QCheckBox(QStringLiteral("Gerar demonstrativo"), demonstrativo);
    cbxDemonstrativo->setObjectName(QStringLiteral("cbxDemonstrativo"));
    fd->addRow(cbxDemonstrativo);
    // Created empty and filled further down from DEMONSTRATIVO. It is editable, so a title that is
    // not in the list can be typed, and Opcoes reads the text, not the index.
    edtTituloConfiguracao = Combo(demonstrativo, "edtTituloConfiguracao", {});
    edtTituloConfiguracao->setEditable(true);
    Rotulada(fd, QStringLiteral("Modelo do demonstrativo"), edtTituloConfiguracao);
    if (de2014) {
        cbxIndicador = new QCheckBox(QString::fromUtf8("Indicador da situação positivo quando valor maior que zero"), demonstrativo);
        cbxIndicador->setObjectName(QStringLiteral("cbxIndicador"));
        fd->addRow(cbxIndicador);
    }
    fo->addRow(demonstrativo);
    if (de2014) {
        // The code field and the list sit in one row and mirror each other through the connections
        // made further down; the code field is what Opcoes reads.
        auto *linhaScp = new QWidget(opcoes);
        auto *ls = new QHBoxLayout(linhaScp);
        ls->setContentsMargins(0, 0, 0, 0);
        edtSCP = Texto(linhaScp, "edtSCP");
        edtSCP->setMaximumWidth(80);
        cbxSCP = Combo(linhaScp, "cbxSCP", {});
        ls->addWidget(edtSCP);
        ls->addWidget(cbxSCP, 1);
        Rotulada(fo, QStringLiteral("SCP"), linhaScp);
    }
    edtContaCC = Texto(opcoes, "edtContaCC");
    Rotulada(fo, QStringLiteral("Filtro de centros de custo:"), edtContaCC);
    paginas->addTab(opcoes, QString::fromUtf8("Opções"));

    auto *participantes = new QWidget(paginas);
    auto *fp = new QVBoxLayout(participantes);
    auto *contabilista = new QGroupBox(QStringLiteral("Dados do Contabilista"), participantes);
    auto *fc = new QFormLayout(contabilista);
    edtContabilista = Texto(contabilista, "edtContabilista");
    cbxContabilista = Combo(contabilista, "cbxContabilista", {});
    CadastroComLista(fc, contabilista, edtContabilista, cbxContabilista);
    edtCRC = Texto(contabilista, "edtCRC");
    Rotulada(fc, QString::fromUtf8("Inscrição no CRC"), edtCRC);
    edtUF = Texto(contabilista, "edtUF");
    edtUF->setMaxLength(2);
    Rotulada(fc, QStringLiteral("UF"), edtUF);
    edtValidade = Data(contabilista, "edtValidade", false);
    Rotulada(fc, QStringLiteral("Validade"), edtValidade);
    edtSequencial = Texto(contabilista, "edtSequencial");
    Rotulada(fc, QStringLiteral("Sequencial"), edtSequencial);
    fp->addWidget(contabilista);
    auto *responsavel = new QGroupBox(QString::fromUtf8("Responsável Legal"), participantes);
    auto *fr = new QFormLayout(responsavel);
    edtResponsavel = Texto(responsavel, "edtResponsavel");
    cbxResponsavel = Combo(responsavel, "cbxResponsavel", {});
    CadastroComLista(fr, responsavel, edtResponsavel, cbxResponsavel);
    edtTipo = Texto(responsavel, "edtTipo");
    cbxTipo = Combo(responsavel, "cbxTipo", {});
    // The blank first item means no qualification. Opcoes depends on it being at index 0, because
    // it takes a description only from an index above 0.
    cbxTipo->addItem(QString(), QString());
    // The item data is the code as text, not as a number, so that it can be compared with what is
    // typed in the code field.
    for (const TQualificacaoECD &q : QualificacoesECD(geracao_))
        cbxTipo->addItem(QString::fromUtf8(q.Descricao), QString::number(q.Tipo));
    {
        // Same arrangement as CadastroComLista but with another label text: the label must lead to
        // the code field, not to the row that holds it.
        QWidget *linha = janelas::CodigoComLista(responsavel, edtTipo, cbxTipo);
        Rotulada(fr, QStringLiteral("Tipo"), linha);
        if (auto *rotulo = qobject_cast<QLabel *>(fr->labelForField(linha)))
            rotulo->setBuddy(edtTipo);
    }
    fp->addWidget(responsavel);
    if (de2014) {
        auto *outros = new QGroupBox(QStringLiteral("Outros participantes"), participantes);
        auto *fo2 = new QVBoxLayout(outros);
        // The ten columns are in the same order as the field list in LerParticipantes and the
        // colunas array in GravarParticipantes. A column moved here must move there too, or values
        // land in the wrong field.
        grdParticipantes = new QTableWidget(0, 10, outros);
        grdParticipantes->setObjectName(QStringLiteral("grdParticipantes"));
        grdParticipantes->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("CPF"), QStringLiteral("Tipo"),
                                                     QString::fromUtf8("Descrição"), QStringLiteral("Email"), QStringLiteral("Fone"),
                                                     QStringLiteral("UF"), QStringLiteral("CRC"), QStringLiteral("Validade CRC"),
                                                     QStringLiteral("Sequencial CRC")});
        // The filter sees the focus entering and leaving the grid, which is how eventFilter
        // demands the period and saves the rows.
        grdParticipantes->installEventFilter(this);
        fo2->addWidget(grdParticipantes, 1);
        auto *botoes = new QHBoxLayout;
        btnIncluirParticipante = new QPushButton(QStringLiteral("Incluir participante"), outros);
        btnIncluirParticipante->setObjectName(QStringLiteral("btnIncluirParticipante"));
        btnExcluirParticipante = new QPushButton(QStringLiteral("Excluir participante"), outros);
        btnExcluirParticipante->setObjectName(QStringLiteral("btnExcluirParticipante"));
        botoes->addStretch(1);
        botoes->addWidget(btnIncluirParticipante);
        botoes->addWidget(btnExcluirParticipante);
        fo2->addLayout(botoes);
        fp->addWidget(outros, 1);
        connect(btnIncluirParticipante, &QPushButton::clicked, this, [this] {
            // Rows are stored under the period, and GravarParticipantes returns without writing
            // when a date is missing, so a participant added now would never reach the table.
            if (!DataPreenchida(edtDataInicial) || !DataPreenchida(edtDataFinal)) {
                MensagemErro(QString::fromUtf8("Data inicial e data final devem ser informadas antes de se informar os participantes."));
                return;
            }
            IncluirParticipante();
            // The new blank row is stored at once, so the table already matches the grid before
            // anything is typed.
            GravarParticipantes();
        });
        connect(btnExcluirParticipante, &QPushButton::clicked, this, [this] {
            // currentRow is -1 when no cell is current, and then nothing is removed or saved.
            if (grdParticipantes->currentRow() >= 0) {
                grdParticipantes->removeRow(grdParticipantes->currentRow());
                GravarParticipantes();
            }
        });
        // A change in either date means another period, so the grid is loaded again; otherwise the
        // next save would write the old period's rows under the new dates.
        for (QDateEdit *d : {edtDataInicial, edtDataFinal})
            connect(d, &QDateEdit::dateChanged, this, [this] { LerParticipantes(); });
    } else {
        fp->addStretch(1);
    }
    paginas->addTab(participantes, QStringLiteral("Participantes"));

    auto *grade = new QGridLayout;
    coluna->addLayout(grade);
    edtNomedoArquivo = LinhaDoArquivoAGerar(this, grade, 0, QString::fromUtf8("Procurar modelo de relatório"));
    std::tie(btnGerar, btnCancelar) = BotoesDaJanela(this, coluna, QStringLiteral("Gerar"), QStringLiteral("btnGerar"), QStringLiteral("btnCancelar"));

    // Without ModuloDados there is no connection to read from: the window still opens, with the
    // model and SCP lists empty.
    if (ModuloDados) {
        db::Dataset t;
        t.setConnection(&ModuloDados->Empresa);
        // Grouping by Titulo gives each title once, however many rows of DEMONSTRATIVO share it.
        t.setSql(QStringLiteral("select Titulo from DEMONSTRATIVO group by Titulo order by Titulo"));
        t.open();
        for (; !t.eof(); t.next())
            edtTituloConfiguracao->addItem(t.field(0).asString());
        // cbxSCP exists only in the 2014 layout. The name is shown and the code is kept as item
        // data, which is what the two handlers below search and copy.
        if (cbxSCP) {
            db::Dataset s;
            s.setConnection(&ModuloDados->Empresa);
            s.setSql(QStringLiteral("select SCP, Nome from SCP order by Nome"));
            s.open();
            // The blank item at index 0 stands for no SCP, and is also where an unknown code
            // falls.
            cbxSCP->addItem(QString(), QString());
            for (; !s.eof(); s.next())
                cbxSCP->addItem(s.field(1).asString(), s.field(0).asString());
        }
    }
    janelas::ListasDeCadastros({cbxContabilista, cbxResponsavel});
    // A combo selects its first item when items are added to it, so without this the first model
    // would look chosen.
    edtTituloConfiguracao->setCurrentIndex(-1);
    if (cbxSCP) {
        // activated fires only when the user picks an item, not on setCurrentIndex, so the handler
        // below can move the list without this one overwriting the typed code.
        connect(cbxSCP, &QComboBox::activated, this, [this] {
            edtSCP->setText(cbxSCP->currentData().toString());
            AtualizarControles();
        });
        connect(edtSCP, &QLineEdit::editingFinished, this, [this] {
            // findData gives -1 for an unknown code and max turns that into 0, the blank item. The
            // typed code itself stays in edtSCP.
            cbxSCP->setCurrentIndex(std::max(0, cbxSCP->findData(edtSCP->text().trimmed())));
            AtualizarControles();
        });
        connect(edtTipoECD, &QComboBox::currentIndexChanged, this, [this] { AtualizarControles(); });
        connect(edtContaCC, &QLineEdit::editingFinished, this, [this] { AtualizarControles(); });
        connect(cbxBalanco, &QCheckBox::toggled, this, [this] { AtualizarControles(); });
    }
    connect(cbxFinalidade, &QComboBox::currentIndexChanged, this, [this] { AtualizarControles(); });
    connect(cbxDemonstrativo, &QCheckBox::toggled, this, [this] { AtualizarControles(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { Gerar(); });
    // Enabled states and participants are first set from the defaults. The kept options are
    // applied after that, when the lists can be searched and a restored date reloads the
    // participants through its connection.
    AtualizarControles();
    LerParticipantes();
    InicializarCustomizacao();
    // the options kept come back as the window opens
    RestaurarMemorias();
}

// Adds one row at the end from up to ten texts in column order. Called without values it gives a
// blank row, since QStringList::value returns an empty text past the end.
void TExportacaoECD::IncluirParticipante(const QStringList &valores)
{
    const int r = grdParticipantes->rowCount();
    // Column 3 gets no item because a combo box will sit there; the other nine get one, so later
    // code can call item() on them.
    grdParticipantes->insertRow(r);
    for (int c = 0; c < 10; ++c)
        if (c != 3)
            grdParticipantes->setItem(r, c, new QTableWidgetItem(valores.value(c)));
    // the qualification is chosen from its list: its code goes to "Tipo"
    auto *tipo = new QComboBox(grdParticipantes);
    tipo->addItem(QString(), QString());
    for (const TQualificacaoECD &q : QualificacoesECD(geracao_))
        tipo->addItem(QString::fromUtf8(q.Descricao), QString::number(q.Tipo));
    // A code outside the list shows the blank item here, while the code itself stays in the "Tipo"
    // cell.
    tipo->setCurrentIndex(std::max(0, tipo->findData(valores.value(2).trimmed())));
    grdParticipantes->setCellWidget(r, 3, tipo);
    // "Tipo" is read-only so that the code changes only through the list beside it and the two
    // cannot drift apart by typing.
    grdParticipantes->item(r, 2)->setFlags(grdParticipantes->item(r, 2)->flags() & ~Qt::ItemIsEditable);
    // Connected after the initial setCurrentIndex, so filling a row cannot wipe a stored code that
    // the list does not know. The row is searched for on each change because removing a
    // participant shifts the ones below: with rows 0, 1 and 2, deleting row 0 makes the combo
    // created in row 2 belong to row 1.
    connect(tipo, &QComboBox::currentIndexChanged, grdParticipantes, [this, tipo] {
        for (int i = 0; i < grdParticipantes->rowCount(); ++i)
            if (grdParticipantes->cellWidget(i, 3) == tipo)
                grdParticipantes->item(i, 2)->setText(tipo->currentData().toString());
    });
}

// Replaces the whole grid with the period's stored rows; anything in it that has not been saved is
// discarded.
void TExportacaoECD::LerParticipantes()
{
    if (!grdParticipantes)
        return;
    // Cleared before the checks, so a period that is not fully given shows an empty grid, not the
    // previous period's people.
    grdParticipantes->setRowCount(0);
    if (!ModuloDados || !DataPreenchida(edtDataInicial) || !DataPreenchida(edtDataFinal))
        return;
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    // datediff in days equal to 0 compares calendar days, so a stored time of day does not prevent
    // a match. Both ends must match: a row for January to December is not found when asking for
    // January to June.
    d.setSql(QStringLiteral("select * from CadastrosECD where datediff(day, DataIni, :Ini) = 0 and datediff(day, DataFim, :Fim) = 0 order by id"));
    d.paramByName(QStringLiteral("Ini")).setValue(QDateTime(edtDataInicial->date(), QTime(0, 0)));
    d.paramByName(QStringLiteral("Fim")).setValue(QDateTime(edtDataFinal->date(), QTime(0, 0)));
    d.open();
    for (; !d.eof(); d.next()) {
        QStringList v;
        // Read in grid order. Desctipo keeps the positions aligned but is not used from here:
        // IncluirParticipante works the description out again from the code.
        for (const char *c : {"Nomecad", "cgccpf", "Tipo", "Desctipo", "Email", "Fone", "UF", "CRC", "Validade", "Sequencial"})
            v << d.fieldByName(QString::fromLatin1(c)).asString();
        IncluirParticipante(v);
    }
}

// The grid's rows become the period's rows, in one transaction.
void TExportacaoECD::GravarParticipantes()
{
    // Returning quietly is normal: the 2013 layout has no grid, and without both dates there is no
    // key to store the rows under.
    if (!grdParticipantes || !ModuloDados || !DataPreenchida(edtDataInicial) || !DataPreenchida(edtDataFinal))
        return;
    db::Connection &c = ModuloDados->Empresa;
    // Both dates go in at midnight, the same form LerParticipantes searches with.
    const QVariant ini = QDateTime(edtDataInicial->date(), QTime(0, 0)), fim = QDateTime(edtDataFinal->date(), QTime(0, 0));
    // The delete and all the inserts stand or fall together. Without the transaction, a failure on
    // the third of five participants would leave the period with two.
    c.beginTransaction();
    try {
        db::Params p;
        p.add(db::Param(QStringLiteral("Ini"))).setValue(ini);
        p.add(db::Param(QStringLiteral("Fim"))).setValue(fim);
        // Everything stored for the period goes first, so participants removed from the grid
        // disappear from the table, and an empty grid leaves the period with none.
        c.execute(QStringLiteral("delete from CadastrosECD where datediff(day, DataIni, :Ini) = 0 and datediff(day, DataFim, :Fim) = 0"), p);
        // These names serve both as table columns and as parameter names, so they must match the
        // insert's text below.
        static const char *const colunas[] = {"Nomecad", "cgccpf", "Tipo", "Desctipo", "Email", "Fone", "UF", "CRC", "Validade", "Sequencial"};
        // Longest text accepted for each column, in the same order as colunas. The 0 for Tipo
        // means no cut, since that one is stored as a number.
        static const int larguras[] = {50, 14, 0, 100, 60, 11, 2, 30, 10, 20};
        for (int r = 0; r < grdParticipantes->rowCount(); ++r) {
            db::Params v;
            v.add(db::Param(QStringLiteral("Ini"))).setValue(ini);
            v.add(db::Param(QStringLiteral("Fim"))).setValue(fim);
            for (int k = 0; k < 10; ++k) {
                QString t;
                // Column 3 holds a combo in every row because IncluirParticipante is the only
                // place that inserts rows; the cast depends on that.
                if (k == 3)
                    t = static_cast<QComboBox *>(grdParticipantes->cellWidget(r, 3))->currentText();
                else if (grdParticipantes->item(r, k))
                    t = grdParticipantes->item(r, k)->text().trimmed();
                // A blank cell becomes a null value, not an empty text, and a longer text is cut
                // to its width: an e-mail of 70 characters keeps the first 60.
                QVariant valor = t.isEmpty() ? QVariant() : QVariant(t.left(larguras[k] > 0 ? larguras[k] : t.size()));
                // Tipo replaces the text value with an integer, still null when blank.
                if (k == 2)
                    valor = t.isEmpty() ? QVariant() : QVariant(t.toInt());
                v.add(db::Param(QString::fromLatin1(colunas[k]))).setValue(valor);
            }
            c.execute(QStringLiteral("insert into CadastrosECD (DataIni, DataFim, Nomecad, cgccpf, Tipo, Desctipo, Email, Fone, UF, CRC, Validade, "
                                     "Sequencial) values (:Ini, :Fim, :Nomecad, :cgccpf, :Tipo, :Desctipo, :Email, :Fone, :UF, :CRC, :Validade, "
                                     ":Sequencial)"),
                      v);
        }
        c.commit();
    } catch (...) {
        // The earlier rows come back, and the exception goes on to the caller so that the failure
        // is not taken for a successful save.
        c.rollback();
        throw;
    }
}

// Installed on the grid alone; every other event goes on to TJanela.
bool TExportacaoECD::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grdParticipantes) {
        if (evento->type() == QEvent::FocusIn && (!DataPreenchida(edtDataInicial) || !DataPreenchida(edtDataFinal))) {
            // Focus moves before the message appears, so closing the message returns to the date
            // and not to the grid, where another FocusIn would show it again. Returning true keeps
            // the grid from handling the event.
            edtDataInicial->setFocus();
            MensagemErro(QString::fromUtf8("Data inicial e data final devem ser informadas antes de se informar os participantes."));
            return true;
        }
        // Leaving the grid saves it. GravarParticipantes throws again on a failed save, so the
        // call goes through ExecutarProtegido and not straight from the event filter.
        if (evento->type() == QEvent::FocusOut)
            ExecutarProtegido(this, QStringLiteral("grdParticipantesExit"), [this] { GravarParticipantes(); });
    }
    return TJanela::eventFilter(objeto, evento);
}

// A snapshot of the controls, used both by the check in Gerar and by the export in Executar. The
// participants are not in it; they reach the database through GravarParticipantes.
TOpcoesECD TExportacaoECD::Opcoes() const
{
    TOpcoesECD o;
    o.Geracao = geracao_;
    o.DataIni = Escolhida(edtDataInicial);
    o.DataFim = Escolhida(edtDataFinal);
    o.Arquivo = edtNomedoArquivo->text();
    o.FiltroCC = edtContaCC->text();
    o.Natureza = edtFinalidade->text();
    o.NIRE = edtNIRE->text();
    o.Ordem = edtOrdem->value();
    o.Arquivamento = Escolhida(edtArquivamento);
    o.Encerramento = Escolhida(edtEncerramento);
    o.Contabilista = edtContabilista->text();
    o.CRC = edtCRC->text();
    o.UF = edtUF->text();
    o.Sequencial = edtSequencial->text();
    o.Validade = Escolhida(edtValidade);
    o.Responsavel = edtResponsavel->text();
    o.Tipo = edtTipo->text();
    // a code outside the list has no description
    o.DescTipo = cbxTipo->currentIndex() > 0 ? cbxTipo->currentText() : QString();
    // The items are texts that carry their code, and CodigoDoItem takes it out; the visible text
    // is therefore part of the contract with the lists in TabelasECD.
    o.Situacao = CodigoDoItem(cbxSituacao->currentText());
    // Only the second item gives 1; the first one, or no selection at all, gives 0.
    o.Apuracao = rdbApuracao->currentIndex() == 1 ? 1 : 0;
    o.SitInicio = CodigoDoItem(cbxSitInicio->currentText());
    o.Finalidade = CodigoDoItem(cbxFinalidade->currentText());
    o.Porte = CodigoDoItem(cbxPorte->currentText());
    o.Hash = edtHash->text();
    o.NireOriginal = edtNIREOriginal->text();
    o.GerarBalanco = cbxBalanco->isChecked();
    o.GerarDemonstrativo = cbxDemonstrativo->isChecked();
    o.Modelo = edtTituloConfiguracao->currentText();
    // The controls in each branch exist only in that layout, so reading them outside it would go
    // through a null pointer.
    if (geracao_ == TGeracaoDoLivro::De2014) {
        o.TipoECD = CodigoDoItem(edtTipoECD->currentText());
        o.SCP = edtSCP->text();
        o.Nivel = edtNivel->value();
        o.Indicador = cbxIndicador->isChecked();
    } else {
        // The 2013 layout has no type to choose, so the field is always filled with "0".
        o.TipoECD = QStringLiteral("0");
        o.Auditor = edtAuditor->text();
        o.CVM = edtCVM->text();
    }
    return o;
}

// Writes the window's state as key=value lines, the form AplicarOpcoes reads back; an order number
// of 12 becomes edtOrdem->Text=12. A control added to one method needs its key in the other and in
// ChavesDasOpcoesECD.
QStringList TExportacaoECD::TextoDasOpcoes() const
{
    // Dates are kept in ISO form, such as 2014-12-31, whatever the display format. A date not
    // given becomes an empty text, which does not change the picker on the way back.
    const auto data = [](const QDateEdit *d) { return DataPreenchida(d) ? d->date().toString(Qt::ISODate) : QString(); };
    // Check boxes are kept as S or N; AplicarOpcoes takes anything other than S as unchecked.
    const auto sn = [](const QCheckBox *c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
    QHash<QString, QString> v{
        {QStringLiteral("edtDataInicial->Date"), data(edtDataInicial)},
        {QStringLiteral("edtDataFinal->Date"), data(edtDataFinal)},
        {QStringLiteral("edtArquivamento->Date"), data(edtArquivamento)},
        {QStringLiteral("edtEncerramento->Date"), data(edtEncerramento)},
        {QStringLiteral("edtValidade->Date"), data(edtValidade)},
        {QStringLiteral("edtContaCC->Text"), edtContaCC->text()},
        {QStringLiteral("edtFinalidade->Text"), edtFinalidade->text()},
        {QStringLiteral("edtOrdem->Text"), QString::number(edtOrdem->value())},
        {QStringLiteral("edtNIRE->Text"), edtNIRE->text()},
        {QStringLiteral("edtContabilista->Text"), edtContabilista->text()},
        {QStringLiteral("edtCRC->Text"), edtCRC->text()},
        {QStringLiteral("edtResponsavel->Text"), edtResponsavel->text()},
        {QStringLiteral("edtTipo->Text"), edtTipo->text()},
        {QStringLiteral("edtNomedoArquivo->Text"), edtNomedoArquivo->text()},
        {QStringLiteral("edtHash->Text"), edtHash->text()},
        {QStringLiteral("edtNIREOriginal->Text"), edtNIREOriginal->text()},
        {QStringLiteral("edtUF->Text"), edtUF->text()},
        {QStringLiteral("edtSequencial->Text"), edtSequencial->text()},
        {QStringLiteral("edtTituloConfiguracao->Text"), edtTituloConfiguracao->currentText()},
        {QStringLiteral("cbxSituacao->Text"), cbxSituacao->currentText()},
        {QStringLiteral("cbxFinalidade->Text"), cbxFinalidade->currentText()},
        {QStringLiteral("cbxSitInicio->Text"), cbxSitInicio->currentText()},
        {QStringLiteral("cbxPorte->Text"), cbxPorte->currentText()},
        {QStringLiteral("rdbApuracao->ItemIndex"), QString::number(rdbApuracao->currentIndex())},
        {QStringLiteral("cbxBalanco->Text"), sn(cbxBalanco)},
        {QStringLiteral("cbxDemonstrativo->Text"), sn(cbxDemonstrativo)},
    };
    if (geracao_ == TGeracaoDoLivro::De2014) {
        v.insert(QStringLiteral("edtSCP->Text"), edtSCP->text());
        v.insert(QStringLiteral("edtNivel->Text"), QString::number(edtNivel->value()));
        v.insert(QStringLiteral("edtTipoECD->ItemIndex"), QString::number(edtTipoECD->currentIndex()));
        v.insert(QStringLiteral("cbxIndicador->Text"), sn(cbxIndicador));
    } else {
        v.insert(QStringLiteral("edtAuditor->Text"), edtAuditor->text());
        v.insert(QStringLiteral("edtCVM->Text"), edtCVM->text());
    }
    QStringList linhas;
    // The key list decides what is kept and in which order: a value above whose key is not listed
    // is not written, and a listed key without a value gives an empty one.
    for (const QString &chave : ChavesDasOpcoesECD(geracao_))
        linhas << chave + u'=' + v.value(chave);
    return linhas;
}

// The reverse of TextoDasOpcoes. A missing text key empties its field, while a missing date, level
// or list choice mostly leaves the default, so it should not be called with an empty list.
void TExportacaoECD::AplicarOpcoes(const QStringList &linhas)
{
    QHash<QString, QString> v;
    for (const QString &l : linhas) {
        // Only the first equals sign splits the line, so a value may contain others:
        // edtHash->Text=AB=C gives the value AB=C. Lines with no sign, or with nothing before it,
        // are ignored.
        const qsizetype i = l.indexOf(u'=');
        if (i > 0)
            v.insert(l.left(i).toLower(), l.mid(i + 1));
    }
    // Keys are lowered both when stored and when looked up, so the letter case of a kept line does
    // not matter.
    const auto valor = [&v](const char *nome) { return v.value(QString::fromLatin1(nome).toLower()); };
    const std::pair<const char *, QDateEdit *> datas[] = {{"edtDataInicial->Date", edtDataInicial}, {"edtDataFinal->Date", edtDataFinal},
                                                         {"edtArquivamento->Date", edtArquivamento}, {"edtEncerramento->Date", edtEncerramento},
                                                         {"edtValidade->Date", edtValidade}};
    // An empty or unreadable date leaves the picker as it is. In the 2014 layout, changing either
    // period date also reloads the participants.
    for (const auto &[nome, e] : datas)
        if (const QDate d = DataDasOpcoes(valor(nome)); d.isValid())
            e->setDate(d);
    const std::pair<const char *, QLineEdit *> textos[] = {
        {"edtContaCC->Text", edtContaCC},       {"edtFinalidade->Text", edtFinalidade}, {"edtNIRE->Text", edtNIRE},
        {"edtContabilista->Text", edtContabilista}, {"edtCRC->Text", edtCRC},         {"edtResponsavel->Text", edtResponsavel},
        {"edtNomedoArquivo->Text", edtNomedoArquivo}, {"edtHash->Text", edtHash},     {"edtNIREOriginal->Text", edtNIREOriginal},
        {"edtUF->Text", edtUF},                 {"edtSequencial->Text", edtSequencial}, {"edtSCP->Text", edtSCP},
        {"edtAuditor->Text", edtAuditor},       {"edtCVM->Text", edtCVM}};
    // The table covers both layouts, so the fields the current one lacks are null here and are
    // skipped.
    for (const auto &[nome, e] : textos)
        if (e)
            e->setText(valor(nome));
    edtOrdem->setValue(valor("edtOrdem->Text").toInt());
    // An empty text would convert to 0, which the spin box would raise to its minimum of 1,
    // replacing the default of 2.
    if (edtNivel && !valor("edtNivel->Text").isEmpty())
        edtNivel->setValue(valor("edtNivel->Text").toInt());
    edtTipo->setText(valor("edtTipo->Text"));
    edtTituloConfiguracao->setEditText(valor("edtTituloConfiguracao->Text"));
    Escolher(cbxSituacao, valor("cbxSituacao->Text"));
    Escolher(cbxFinalidade, valor("cbxFinalidade->Text"));
    Escolher(cbxSitInicio, valor("cbxSitInicio->Text"));
    Escolher(cbxPorte, valor("cbxPorte->Text"));
    if (const QString a = valor("rdbApuracao->ItemIndex"); !a.isEmpty())
        rdbApuracao->setCurrentIndex(a.toInt() == 1 ? 1 : 0);
    if (edtTipoECD) {
        // The type is kept by position, so an index outside the present list falls back to the
        // first item; a missing value converts to 0 and ends there too.
        const int t = valor("edtTipoECD->ItemIndex").toInt();
        edtTipoECD->setCurrentIndex(t >= 0 && t < edtTipoECD->count() ? t : 0);
    }
    cbxBalanco->setChecked(valor("cbxBalanco->Text") == u"S");
    cbxDemonstrativo->setChecked(valor("cbxDemonstrativo->Text") == u"S");
    if (cbxIndicador)
        cbxIndicador->setChecked(valor("cbxIndicador->Text") == u"S");
    // Moving the list from code does not fire activated, so a stored code missing from the list
    // stays in edtSCP while the list shows its blank item.
    if (cbxSCP)
        cbxSCP->setCurrentIndex(std::max(0, cbxSCP->findData(edtSCP->text().trimmed())));
    // Setting a line edit's text does not fire editingFinished, and a control given the value it
    // already has fires nothing, so the enabled states are worked out again here.
    AtualizarControles();
}

// Applies the rules between fields, both what is enabled and what is cleared or forced. It starts
// afresh from the current values each time, so any handler may call it.
void TExportacaoECD::AtualizarControles()
{
    // Judged by position, not by code: the first item needs no original hash, and only the fourth
    // opens the replaced NIRE. Reordering ItensDaFinalidade would change both rules.
    const int finalidade = cbxFinalidade->currentIndex();
    edtHash->setEnabled(finalidade != 0);
    edtNIREOriginal->setEnabled(finalidade == 3);
    if (geracao_ == TGeracaoDoLivro::De2014) {
        const auto scp = [this](bool ativo) {
            edtSCP->setEnabled(ativo);
            cbxSCP->setEnabled(ativo);
        };
        // An SCP and a cost centre filter exclude each other: a filled SCP clears and locks the
        // filter.
        if (edtSCP->text().trimmed().isEmpty()) {
            edtContaCC->setEnabled(true);
        } else {
            edtContaCC->clear();
            edtContaCC->setEnabled(false);
        }
        const QString tipo = CodigoDoItem(edtTipoECD->currentText());
        // The same exclusion the other way round, except for type 2. With a filter of 100, an
        // empty SCP and a type other than 1 or 2, the block above leaves the filter open, this one
        // clears and locks the SCP, and the next keeps it so.
        if (!edtContaCC->text().trimmed().isEmpty() && tipo != u"2") {
            edtSCP->clear();
            scp(false);
        } else {
            scp(true);
        }
        // The type has the last word on the SCP, so this block must come after the two above. Type
        // 2 opens the SCP and shuts the filter, type 1 fixes the SCP at 0 and locks it, and any
        // other type locks the SCP and opens the filter.
        if (tipo == u"2") {
            scp(true);
            edtContaCC->clear();
            edtContaCC->setEnabled(false);
        } else if (tipo == u"1") {
            edtSCP->setText(QStringLiteral("0"));
            scp(false);
        } else {
            edtContaCC->setEnabled(true);
            scp(false);
        }
        // The level of detail can be edited only while the balance is to be generated; its value
        // is kept when locked.
        edtNivel->setEnabled(cbxBalanco->isChecked());
    }
    if (!cbxDemonstrativo->isChecked())
        edtTituloConfiguracao->setEditText(QString());
    edtTituloConfiguracao->setEnabled(cbxDemonstrativo->isChecked());
}

// Only validates and closes. The export itself starts in Abrir, after the modal loop has ended.
void TExportacaoECD::Gerar()
{
    // Cells edited since the last save must reach CadastrosECD now, as Opcoes does not carry the
    // grid.
    GravarParticipantes();
    // An empty text means the options were accepted; otherwise it is the message to show.
    const QString recusa = VerificarOpcoesECD(Opcoes());
    if (recusa.isEmpty()) {
        // The result is set before closing because Abrir exports only when runModal returns
        // Accepted.
        ui::setModalResult(this, QDialog::Accepted);
        close();
        return;
    }
    // the 2013 window closes on a refusal, the later one stays open with what was typed
    if (geracao_ == TGeracaoDoLivro::De2013)
        close();
    // On this path Accepted was never set, so a window closed by a refusal ends in Abrir without
    // exporting.
    MensagemErro(recusa);
}

// Runs any export under a progress window and returns its result. The work is passed in as a
// function, so the window handling and the error path are written once.
TResultadoECD ExecutarNaEvolucao(const QString &titulo, const std::function<TResultadoECD(TAcompanhamentoECD *)> &executar)
{
    // The window may be destroyed while the export runs, so the pointer is tested again after
    // executar, on success and on failure alike.
    QPointer<TEvolucaoComLista> evolucao = new TEvolucaoComLista(nullptr);
    evolucao->setWindowTitle(titulo);
    evolucao->Iniciar();
    TAcompanhamentoNaEvolucao acompanhamento(evolucao);
    TResultadoECD r;
    try {
        r = executar(&acompanhamento);
    } catch (...) {
        // On an exception the progress window is told that the run failed, and the exception then
        // goes on to the caller with no result returned.
        if (evolucao)
            evolucao->Terminar(false);
        throw;
    }
    if (evolucao) {
        for (const QString &l : r.ocorrencias)
            evolucao->AdicionarOcorrencia(l);
        // When nothing was generated, the reason also goes into the list, beside the occurrences
        // that may explain it.
        if (r.desfecho == TDesfechoECD::NaoGerado)
            evolucao->AdicionarOcorrencia(r.mensagem);
        evolucao->Terminar(true);
        // Set after Terminar so that the outcome is the last phase text given to the window.
        evolucao->DefinirFase(r.mensagem);
    }
    return r;
}

TResultadoECD ExecutarNaEvolucao(const QString &titulo, const TOpcoesECD &opcoes)
{
    // Capturing opcoes by reference is enough because the function is called before this one
    // returns. ModuloDados must exist by now; the export runs on EmpresaAdm, whereas this window's
    // own queries use Empresa.
    return ExecutarNaEvolucao(titulo, [&opcoes](TAcompanhamentoECD *a) { return ExecutarExportacaoECD(ModuloDados->EmpresaAdm, opcoes, a); });
}

TResultadoECD TExportacaoECD::Executar()
{
    // The options are read from the controls again, so the window object must still be alive, even
    // though it is already closed.
    return ExecutarNaEvolucao(windowTitle(), Opcoes());
}

void TExportacaoECD::RestaurarMemorias()
{
    TJanela::RestaurarMemorias();
    QStringList l;
    // With nothing kept, or without ModuloDados, the list stays empty and the defaults remain;
    // applying an empty list would blank the text fields.
    if (ModuloDados)
        ModuloDados->LerOpcoes(IdentificadorDasOpcoesECD(geracao_), l);
    if (!l.isEmpty())
        AplicarOpcoes(l);
}

void TExportacaoECD::GravarMemorias()
{
    TJanela::GravarMemorias();
    // Stored under the same identifier that RestaurarMemorias reads, which depends on the layout.
    if (ModuloDados)
        ModuloDados->GravarOpcoes(IdentificadorDasOpcoesECD(geracao_), TextoDasOpcoes());
}

namespace {

void Abrir(TGeracaoDoLivro geracao, std::unique_ptr<TSolicitante> solicitante)
{
    // The window lives on the stack, so it outlasts the modal loop and Executar can still read its
    // controls; it is destroyed when this function returns.
    TExportacaoECD janela(geracao, ui::mainWindow(), std::move(solicitante));
    if (ui::runModal(&janela) != QDialog::Accepted)
        return;
    janela.Executar();
}

}

void AbrirExportacaoECD2015(std::unique_ptr<TSolicitante> solicitante)
{
    // The entry named 2015 opens the 2014 layout.
    Abrir(TGeracaoDoLivro::De2014, std::move(solicitante));
}

void AbrirExportacaoECD2013(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(TGeracaoDoLivro::De2013, std::move(solicitante));
}

void RegistrarFiscalECD()
{
    // Ties each menu item to the function that opens its window. The first two open the window
    // built here, the others the windows from the headers included above. The requester is taken
    // from the order at each click and its ownership passes to the window being opened.
    RegistrarAcoesDoModulo(QStringLiteral("fiscal"), {{itm::immExportacaoECD2015, [](const TPedidoDoMenu &p) { AbrirExportacaoECD2015(p.Solicitante()); }},
                                                      {itm::ECD20Anosbaseposteroresa20131,
                                                       [](const TPedidoDoMenu &p) { AbrirExportacaoECD2013(p.Solicitante()); }},
                                                      {itm::imnSpedContabil, [](const TPedidoDoMenu &p) { AbrirExportacaoECD(p.Solicitante()); }},
                                                      {itm::imnExportacaoCinco, [](const TPedidoDoMenu &p) { AbrirExportacaoSinco(p.Solicitante()); }},
                                                      {itm::imnManad, [](const TPedidoDoMenu &p) { AbrirExportacaoManad(p.Solicitante()); }},
                                                      {itm::imnSpedContabilFCONT, [](const TPedidoDoMenu &p) { AbrirExportacaoECDFCONT(p.Solicitante()); }},
                                                      {itm::imnSpedContabilFCONT2010,
                                                       [](const TPedidoDoMenu &p) { AbrirExportacaoECDFCONT2010(p.Solicitante()); }},
                                                      {itm::imcImportacaoPlanoDeContasReferencial,
                                                       [](const TPedidoDoMenu &p) { AbrirImportacaoPlanoDeContasReferencial(p.Solicitante()); }}});
}

}
