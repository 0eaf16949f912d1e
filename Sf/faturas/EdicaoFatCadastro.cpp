/*
 * Generates many charges or service notes from one template typed in the financial-document
 * editor. GerarClick reads the template, the options and the persons, then Executar hands them to
 * the generator, which calls back GravarCopia for each document to save. The template and the
 * copies share the same editor record, so whatever the run needs must be read before the first
 * copy replaces it. GravarNoEditor fills and saves one copy inside the run's transaction, and
 * TCorridaNoEditor keeps the controls suspended meanwhile. TEdicaoFatSVCadastro reuses the whole
 * path for notes with items, instalments and withheld ISS.
 */
#include "Sf/faturas/EdicaoFatCadastro.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Repositorio/forms/evolucao/EvolucoesFinanceiras.h"
#include "Sf/editor/EventosDoCabecalho.h"
#include "Sf/faturas/GeracaoCobranca.h"
#include "Sf/parcelas/LancamentosDoEditor.h"
#include "Cb/Lancamentos.h"
#include "Sf/gravacao/ValidacaoDoDocumento.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/TabSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace sf::faturas;

namespace {

// Missing column, null and blank all give an empty string, so callers test isEmpty alone.
QString Texto(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// A missing column and a null both read as 0.
double Numero(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// Drops the time of day; a missing column or a null gives an invalid date, which callers can test
// with isValid.
QDate Data(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}

// Every row of an open detail, what is being typed in it posted first.
template <typename F>
void CadaLinha(db::Dataset *d, F &&f)
{
    // A null or closed dataset simply has no rows, so the result of Conjunto can be passed without
    // a check.
    if (!d || !d->isActive())
        return;
    if (d->isEditing())
        d->post();
    // Leaves the cursor at the end of the dataset. The function receives the dataset itself, so it
    // must not move the cursor or rows would be skipped.
    for (d->first(); !d->eof(); d->next())
        f(*d);
}

} // namespace

// Builds the charge form through the shared constructor and then adds its controls. direta_ must
// be set before MontarControles, which uses it to decide whether the form works by class.
TEdicaoFatCadastro::TEdicaoFatCadastro(QWidget *dono, bool direta) : TEdicaoFatCadastro(dono, 6, QString::fromUtf8("Geração de cobrança"))
{
    direta_ = direta;
    if (NaoInicializado())
        return;
    MontarControles(false);
}

// Shared by charges and service notes, told apart by tipo. It does not build the controls: each
// final constructor calls MontarControles with its own flag, and only if the editor initialized.
TEdicaoFatCadastro::TEdicaoFatCadastro(QWidget *dono, int tipo, const QString &legenda) : TEdicaoDocFinanceiro(dono, tipo, 1, QStringLiteral("DOCREC"))
{
    if (NaoInicializado())
        return;
    setWindowTitle(legenda);
    setObjectName(tipo == 1 ? QStringLiteral("EdicaoFatSVCadastro") : QStringLiteral("EdicaoFatCadastro"));
    // Notes, type 1, do not use cost-centre transfers even when the company does.
    transferencia_ = tipo != 1 && Estado.Parametros.UsarTransfEntreCentroCusto;
}

// Turns the document editor into a template form: hides what does not apply, takes over its
// buttons and adds the generation panel. The order matters near the end, where the signals are
// connected after the lists are filled and the first record is opened after the controls exist.
void TEdicaoFatCadastro::MontarControles(bool notas)
{
    // the template is never looked up, deleted or saved by the editor
    btnLocalizar->hide();
    btnExcluir->hide();
    btnOK->hide();
    btnAplicar->setText(QStringLiteral("Gerar"));
    btnIncluir->setText(QStringLiteral("Limpar"));
    btnCancelar->setText(QStringLiteral("Cancelar"));
    TratarEsc = false;
    // The editor's own handlers are removed before the new ones are connected; otherwise "Gerar"
    // would also save the template as a document and "Limpar" would also run the editor's action
    // for that button.
    disconnect(btnAplicar, nullptr, this, nullptr);
    disconnect(btnIncluir, nullptr, this, nullptr);
    connect(btnAplicar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoFatCadastro::btnAplicarClick"), [this] { GerarClick(); }));
    connect(btnIncluir, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoFatCadastro::btnIncluirClick"), [this] { LimparClick(); }));
    if (edtNumint) {
        edtNumint->hide();
        if (lblNumint)
            lblNumint->hide();
    }
    // the persons are the selection's: the customer, number and series are the copies' own
    if (!notas)
        for (QWidget *w : std::initializer_list<QWidget *>{edtContraparte, lblContraparte, edtNumdoc, edtSerdoc})
            if (w)
                w->hide();
    // a charge is its header: no financial, settlement or maintenance tab
    for (QWidget *guia : {tbsFinanceiro, tbsQuitacao, tbsManutencao})
        if (guia && !notas)
            ui::setPageVisible(guia, false);
    if (!notas && lblRefazerLctosPro)
        lblRefazerLctosPro->hide();
    // a charge is made with a charge's document code
    if (!notas) {
        // The query is closed before its SQL is replaced, which narrows the document codes offered
        // to those of type "Cobrança".
        qryDocumento.close();
        qryDocumento.setSql(QStringList{QStringLiteral("select CODDOC, DESCDOC, TIPO, MODFISCAL from DOCUMENT"),
                                        QString::fromUtf8("where TIPO = 'Cobrança'"), QStringLiteral("order by DESCDOC")});
    }

    auto *painel = new QGroupBox(tbsPrincipal);
    painel->setObjectName(QStringLiteral("pnlGeracao"));
    auto *f = new QFormLayout(painel);
    db::DataSource *m = &dtsTabelaEdicao;
    // Bound to the template's own record, so what is typed here is what Modelo reads later. The
    // class, the register numbers and the check boxes are unbound and go through Opcoes instead.
    edtContaCobranca = new TDBEdicao(painel, QStringLiteral("edtContaCobranca"), m, QStringLiteral("CODCONTA"));
    f->addRow(QStringLiteral("Banco"), edtContaCobranca);
    // the value before the due date: the editor works the due date out again from a new value
    edtValorCobranca = new TDBEdicao(painel, QStringLiteral("edtValorCobranca"), m, QStringLiteral("VALORLCTO"));
    f->addRow(QStringLiteral("Valor"), edtValorCobranca);
    edtVencCobranca = new TDBDataHora(painel);
    edtVencCobranca->setObjectName(QStringLiteral("edtVencCobranca"));
    edtVencCobranca->DefinirDataSource(m);
    edtVencCobranca->DefinirDataField(QStringLiteral("DATAVENC"));
    f->addRow(QStringLiteral("Vencimento"), edtVencCobranca);
    edtClasse = new QComboBox(painel);
    edtClasse->setObjectName(QStringLiteral("edtClasse"));
    // The blank first entry means that no class was chosen. It has no item data, so CodigoDaTurma
    // gives an empty string for it.
    edtClasse->addItem(QString());
    // Decided before the query and MontarTurma, which both depend on it. Switch 9 or 10 makes the
    // form work by class, and switch 10 adds the formula; notes and the direct form have neither.
    turma_ = !notas && !direta_ && (PersonalizacaoCliente(9) || PersonalizacaoCliente(10));
    comFormula_ = turma_ && PersonalizacaoCliente(10);
    ExecutarProtegido(this, QStringLiteral("TEdicaoFatCadastro::FormCreate"), [this] {
        db::Dataset classes;
        classes.setLockType(db::LockType::ReadOnly);
        if (turma_) {
            // the active classes by their area's and their own description; the run takes the code
            classes.setConnection(&ModuloDados->Empresa);
            // The column order is used by position below: 0 is the text shown, 1 the class code
            // and 2 the formula number.
            classes.setSql(QString::fromUtf8(
                "select coalesce(rtrim(especialização.descrição),'')+' - '+coalesce(rtrim(turma.descrição),'')+' - '+rtrim(turma.código) as Nome,"
                "turma.Código,turma.FormulaDeCalculo from turma inner join especialização on turma.área=especialização.código "
                "where turma.status='A' order by Nome"));
        } else {
            classes.setConnection(&ModuloDados->Geral);
            classes.setSql(QStringLiteral("select Nome from Classe order by Nome"));
        }
        classes.open();
        for (classes.first(); !classes.eof(); classes.next()) {
            edtClasse->addItem(classes.field(0).asString().trimmed());
            if (turma_) {
                // The code goes in the default user role and the formula in the next one, where
                // CodigoDaTurma and FormulaDaTurma look for them. A blank formula is stored as 0.
                const int i = edtClasse->count() - 1;
                edtClasse->setItemData(i, classes.field(1).asString().trimmed());
                edtClasse->setItemData(i, classes.field(2).asString().trimmed().toInt(), Qt::UserRole + 1);
            }
        }
    });
    f->addRow(turma_ ? QStringLiteral("Turma") : QStringLiteral("Classe"), edtClasse);
    edtCobrancaCadastro = new QLineEdit(painel);
    edtCobrancaCadastro->setObjectName(QStringLiteral("edtCobrancaCadastro"));
    f->addRow(QStringLiteral("Só para estes números de cadastro"), edtCobrancaCadastro);
    cbxIgnorarClasse = new QCheckBox(QStringLiteral("Ignorar a classe, gerar considerando os números de cadastro informados acima"), painel);
    cbxIgnorarClasse->setObjectName(QStringLiteral("cbxIgnorarClasse"));
    cbxFixarClassificacao = new QCheckBox(QString::fromUtf8("Fixar classificação"), painel);
    cbxFixarClassificacao->setObjectName(QStringLiteral("cbxFixarClassificacao"));
    cbxVerificarDuplicidade = new QCheckBox(QStringLiteral("Não gerar caso exista um documento com mesmo valor e vencimento"), painel);
    cbxVerificarDuplicidade->setObjectName(QStringLiteral("cbxVerificarDuplicidade"));
    cbxVerificarDuplicidade->setChecked(true);
    cbxFixarEmissao = new QCheckBox(QStringLiteral("Fixar data de emissão"), painel);
    cbxFixarEmissao->setObjectName(QStringLiteral("cbxFixarEmissao"));
    for (QCheckBox *c : {cbxIgnorarClasse, cbxFixarClassificacao, cbxVerificarDuplicidade, cbxFixarEmissao})
        f->addRow(c);
    edtMesfin = new QDateEdit(painel);
    edtMesfin->setObjectName(QStringLiteral("edtMesfin"));
    // a day of the final month: typed as any date, only its month counts
    edtMesfin->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtMesfin->setCalendarPopup(true);
    f->addRow(QStringLiteral("Mês Final"), edtMesfin);
    edtCodigoCobranca = new QLineEdit(painel);
    edtCodigoCobranca->setObjectName(QStringLiteral("edtCodigoCobranca"));
    f->addRow(QStringLiteral("Código da cobrança"), edtCodigoCobranca);
    // the notes have no fixed emission, no charge code and no register
    if (notas)
        for (QWidget *w : std::initializer_list<QWidget *>{cbxFixarEmissao, edtCodigoCobranca})
            f->setRowVisible(w, false);
    // Called once the check boxes exist, because it changes the captions and states of two of
    // them.
    MontarTurma(painel, f);
    if (auto *v = qobject_cast<QVBoxLayout *>(tbsPrincipal->layout())) {
        v->addWidget(painel);
    }

    // The date comes from the server and not from the workstation. Notes start with a final month
    // twelve months ahead, charges with the current one.
    const QDate hoje = ModuloDados->ObterDataServidor();
    edtMesfin->setDate(notas ? hoje.addMonths(12) : hoje);
    // the final month follows an emission date typed after it
    connect(edtDataemi, &QLineEdit::editingFinished, this, [this] {
        const db::Field *f = TabelaEdicao.findField(QStringLiteral("DATAEMI"));
        // Only pushes the final month forward: an emission earlier than it changes nothing.
        // Changes made while IgnorarAlteracoes is set are left alone.
        if (!IgnorarAlteracoes && f && !f->isNull() && edtMesfin->date() < f->asDateTime().date())
            edtMesfin->setDate(f->asDateTime().date());
    });
    connect(cbxFixarClassificacao, &QCheckBox::toggled, this, [this] { cbxFixarClassificacaoClick(); });
    const auto primeiro = [this] { ExecutarProtegido(this, QStringLiteral("TEdicaoFatCadastro::BuscarPrimeiroCadastro"), [this] { BuscarPrimeiroCadastro(); }); };
    // Connected after the list was filled, since adding the first item to an empty combo box
    // already changes its current index and would start a search for persons.
    connect(edtClasse, &QComboBox::currentIndexChanged, this, primeiro);
    connect(edtCobrancaCadastro, &QLineEdit::editingFinished, this, primeiro);
    // Uses clicked, which setChecked does not emit, so changing the box from code starts no
    // search.
    connect(cbxIgnorarClasse, &QCheckBox::clicked, this, primeiro);
    AbrirNovoregistro();
    // Needs the record opened just above, because formula 1 writes the value into it. It is called
    // directly, as no signal has announced the initial state of the box.
    if (comFormula_)
        AjustarPelaTurma();
    // Also called directly: toggled fires only on a change, and the pages have to match the box
    // from the start.
    cbxFixarClassificacaoClick();
    edtClasse->setFocus();
}

// Adds what belongs to the class mode. The cost-centre edit is created in the other modes too and
// merely hidden, so the pointer is valid for AjustarPelaTurma and OpcoesDaTurma.
void TEdicaoFatCadastro::MontarTurma(QWidget *painel, QFormLayout *f)
{
    edtCentroDeCusto = new QLineEdit(painel);
    edtCentroDeCusto->setObjectName(QStringLiteral("edtCentroDeCusto"));
    f->addRow(QStringLiteral("Centro de Custo"), edtCentroDeCusto);
    f->setRowVisible(edtCentroDeCusto, turma_);
    if (comFormula_) {
        // With switch 10 two existing boxes take on another meaning, not just another caption.
        // Code reading cbxIgnorarClasse or cbxVerificarDuplicidade must look at comFormula_ first,
        // as Opcoes and OpcoesDaTurma do.
        cbxIgnorarClasse->setText(QString::fromUtf8("Calcular conforme fórmula definida para a turma"));
        cbxIgnorarClasse->setChecked(true);
        cbxVerificarDuplicidade->setText(QString::fromUtf8("Gerar matrícula"));
        cbxVerificarDuplicidade->setChecked(false);
    } else if (turma_) {
        // the students are the class's: there is no class to ignore
        cbxIgnorarClasse->setChecked(false);
        f->setRowVisible(cbxIgnorarClasse, false);
    }
    if (!comFormula_)
        return;
    // a tab of its own, after the editor's
    tbsParametros = new QWidget(pgcInfo);
    tbsParametros->setObjectName(QStringLiteral("tbsParametros"));
    ui::insertPage(pgcInfo, tbsParametros, QString::fromUtf8("Parâmetros"));
    auto *colunas = new QHBoxLayout(tbsParametros);
    const auto grupo = [&](const QString &titulo) {
        auto *g = new QGroupBox(titulo, tbsParametros);
        auto *l = new QFormLayout(g);
        colunas->addWidget(g);
        return l;
    };
    // The object name given here is also the key under which the edit's text is stored, so
    // renaming one loses the value saved for it.
    const auto edicao = [this](QFormLayout *l, const char *nome, const QString &rotulo) {
        auto *e = new QLineEdit(tbsParametros);
        e->setObjectName(QString::fromLatin1(nome));
        l->addRow(rotulo, e);
        return e;
    };
    QFormLayout *categorias = grupo(QStringLiteral("Categorias"));
    edtIncentivo = edicao(categorias, "edtIncentivo", QStringLiteral("Incentivo educacional:"));
    edtSeguro = edicao(categorias, "edtSeguro", QStringLiteral("Seguro:"));
    edtDA = edicao(categorias, "edtDA", QStringLiteral("DA:"));
    edtCreditoEducativo = edicao(categorias, "edtCreditoEducativo", QStringLiteral("Crédito educativo:"));
    edtBolsaFamilia = edicao(categorias, "edtBolsaFamilia", QStringLiteral("Bolsa família:"));
    edtBolsaSindicato = edicao(categorias, "edtBolsaSindicato", QStringLiteral("Bolsa sindicato:"));
    edtBolsaEmpresa = edicao(categorias, "edtBolsaEmpresa", QStringLiteral("Bolsa empresa:"));
    edtBolsaConvenio = edicao(categorias, "edtBolsaConvenio", QStringLiteral("Bolsa convênio:"));
    edtContraPartidaBC = edicao(categorias, "edtContraPartidaBC", QStringLiteral("Contra-partida da\nbolsa convênio:"));
    QFormLayout *monitoria = grupo(QStringLiteral("Pagamento monitoria"));
    edtContaMonitoria = edicao(monitoria, "edtContaMonitoria", QStringLiteral("Conta corrente prevista para pagamento"));
    edtHistoricoMonitoria = edicao(monitoria, "edtHistoricoMonitoria", QStringLiteral("Histórico"));
    edtDocumentoMonitoria = edicao(monitoria, "edtDocumentoMonitoria", QStringLiteral("Documento"));
    edtOperacaoMonitoria = edicao(monitoria, "edtOperacaoMonitoria", QStringLiteral("Operação"));
    edtCategoriaMonitoria = edicao(monitoria, "edtCategoriaMonitoria", QStringLiteral("Categoria"));
    QFormLayout *matricula = grupo(QStringLiteral("Matrícula"));
    edtContaMatricula = edicao(matricula, "edtContaMatricula", QStringLiteral("Conta corrente"));
    edtHistoricoMatricula = edicao(matricula, "edtHistoricoMatricula", QStringLiteral("Histórico"));
    edtDocumentoMatricula = edicao(matricula, "edtDocumentoMatricula", QStringLiteral("Documento"));
    edtOperacaoMatricula = edicao(matricula, "edtOperacaoMatricula", QStringLiteral("Operação"));
    edtCategoriaMatricula = edicao(matricula, "edtCategoriaMatricula", QStringLiteral("Categoria"));
    // Last, because the stored texts are put into edits that must all have been created.
    LerOpcoesDaTurma();
}

// Maps each stored option group to its edits, and is the one list that both reading and writing
// follow. An edit added to the tab has to be added here to be remembered. Without the parameters
// the list is empty and both loops do nothing.
QList<TEdicaoFatCadastro::TGrupoDeOpcoes> TEdicaoFatCadastro::GruposDeOpcoes() const
{
    if (!ComParametros())
        return {};
    return {{QStringLiteral("EdicaoFatCadastroPgtoMonitoria"),
             {edtContaMonitoria, edtHistoricoMonitoria, edtDocumentoMonitoria, edtOperacaoMonitoria, edtCategoriaMonitoria}},
            {QStringLiteral("EdicaoFatCadastroMatricula"),
             {edtContaMatricula, edtHistoricoMatricula, edtDocumentoMatricula, edtOperacaoMatricula, edtCategoriaMatricula}},
            {QStringLiteral("EdicaoFatCadastroCategorias"),
             {edtIncentivo, edtSeguro, edtDA, edtCreditoEducativo, edtBolsaFamilia, edtBolsaSindicato, edtBolsaEmpresa, edtBolsaConvenio,
              edtContraPartidaBC}}};
}

// Stored lines have the form name.Text=value. For "edtSeguro.Text=ABC" the prefix has 15
// characters and the rest, "ABC", goes into the edit. The first matching line wins, and an edit
// with no line keeps the text it has.
void TEdicaoFatCadastro::LerOpcoesDaTurma()
{
    for (const TGrupoDeOpcoes &g : GruposDeOpcoes()) {
        QStringList linhas;
        ExecutarProtegido(this, QStringLiteral("TEdicaoFatCadastro::LerOpcoes"), [&] { ModuloDados->LerOpcoes(g.Identificador, linhas); });
        for (QLineEdit *e : g.Edicoes) {
            const QString nome = e->objectName() + QStringLiteral(".Text=");
            for (const QString &l : std::as_const(linhas))
                if (l.startsWith(nome)) {
                    e->setText(l.mid(nome.size()));
                    break;
                }
        }
    }
}

// Writes one line for each edit, blank ones included, so that clearing a field is remembered too.
// The format must stay the one LerOpcoesDaTurma matches.
void TEdicaoFatCadastro::GravarOpcoesDaTurma()
{
    for (const TGrupoDeOpcoes &g : GruposDeOpcoes()) {
        QStringList linhas;
        for (const QLineEdit *e : g.Edicoes)
            linhas << e->objectName() + QStringLiteral(".Text=") + e->text();
        ExecutarProtegido(this, QStringLiteral("TEdicaoFatCadastro::GravarOpcoes"), [&] { ModuloDados->GravarOpcoes(g.Identificador, linhas); });
    }
}

// The editor decides first whether it may close; the options are saved only when it agrees, so a
// refused close writes nothing.
void TEdicaoFatCadastro::FormCloseQuery(bool &podeFechar)
{
    TEdicaoDocFinanceiro::FormCloseQuery(podeFechar);
    if (podeFechar)
        GravarOpcoesDaTurma();
}

bool TEdicaoFatCadastro::ContabilidadeIntegrada() const
{
    // read as the run starts: the copies post what the company posts then
    db::Dataset d;
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select CtbIntegradaFin from PEMPRESA"));
    d.open();
    // An empty table counts as not integrated, and so does a value other than S or O. Case and
    // surrounding blanks do not matter.
    const QString v = d.isEmpty() ? QString() : d.field(0).asString().trimmed().toUpper();
    return v == u"S" || v == u"O";
}

// Empty both outside the class mode and when the blank entry is selected; GerarClick refuses to
// run in the second case.
QString TEdicaoFatCadastro::CodigoDaTurma() const
{
    return turma_ ? edtClasse->currentData().toString() : QString();
}

// Gives 0 when there is no class, no class mode or no formula, which AjustarPelaTurma treats as no
// known formula.
int TEdicaoFatCadastro::FormulaDaTurma() const
{
    return turma_ ? edtClasse->currentData(Qt::UserRole + 1).toInt() : 0;
}

// Brings the controls into line with the class's formula. With the formula box checked, formula 1
// locks the value at 100, formula 2 leaves it to be typed, and another number locks it and also
// disables the enrolment box, the cost centre and the parameters tab. Unchecked, the value is
// free.
void TEdicaoFatCadastro::AjustarPelaTurma()
{
    if (!comFormula_)
        return;
    const bool pelaFormula = cbxIgnorarClasse->isChecked();
    const int formula = FormulaDaTurma();
    const bool daTurma = pelaFormula && (formula == 1 || formula == 2);
    // formula 1 computes the tuition itself: the value is the 100 % it is split from
    edtValorCobranca->setEnabled(!pelaFormula || formula == 2);
    if (daTurma && formula == 1) {
        // A field can be set only while the record is in edit mode, and it may be in browse mode
        // here.
        if (!TabelaEdicao.isEditing())
            TabelaEdicao.edit();
        TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).setValue(100);
    }
    // the class's formula classifies the charges itself
    if (pelaFormula)
        cbxFixarClassificacao->setChecked(false);
    cbxFixarClassificacao->setEnabled(!pelaFormula);
    // This box is "Gerar matrícula" in this mode. It is cleared before being disabled, so that a
    // stale check does not ask for enrolments the user can no longer see as an option.
    if (!daTurma)
        cbxVerificarDuplicidade->setChecked(false);
    cbxVerificarDuplicidade->setEnabled(daTurma);
    edtCentroDeCusto->setEnabled(daTurma);
    if (tbsParametros)
        ui::setPageVisible(tbsParametros, daTurma);
}

// Gathers the class options at the start of a run. The early return matters: the edits used after
// it are created only with the parameters tab, so reading them without it would go through null
// pointers.
sf::faturas::TOpcoesDaTurma TEdicaoFatCadastro::OpcoesDaTurma() const
{
    sf::faturas::TOpcoesDaTurma t;
    t.CentroDeCusto = edtCentroDeCusto->text().trimmed();
    t.Turma = CodigoDaTurma();
    // The box means to use the formula only with switch 10; without it the same box is hidden and
    // unchecked.
    t.Formula = comFormula_ && cbxIgnorarClasse->isChecked();
    // without switch 10 the enrolment is always charged; with it, when asked
    t.GerarMatricula = turma_ && (!comFormula_ || cbxVerificarDuplicidade->isChecked());
    if (!ComParametros())
        return t;
    t.Monitoria = {edtDocumentoMonitoria->text().trimmed().toUpper(), edtOperacaoMonitoria->text().trimmed().toUpper(),
                   edtHistoricoMonitoria->text().trimmed(), edtContaMonitoria->text().trimmed(), edtCategoriaMonitoria->text().trimmed()};
    t.Matricula = {edtDocumentoMatricula->text().trimmed().toUpper(), edtOperacaoMatricula->text().trimmed().toUpper(),
                   edtHistoricoMatricula->text().trimmed(), edtContaMatricula->text().trimmed(), edtCategoriaMatricula->text().trimmed()};
    // Each category travels with its label, in this order, and blank categories are passed along
    // too. Three of them, DA, insurance and the counterpart, are also given separately further
    // down.
    for (const auto &[rotulo, edicao] :
         {std::pair{"Incentivo educacional:", edtIncentivo}, std::pair{"Seguro:", edtSeguro}, std::pair{"DA:", edtDA},
          std::pair{"Crédito educativo:", edtCreditoEducativo}, std::pair{"Bolsa família:", edtBolsaFamilia},
          std::pair{"Bolsa sindicato:", edtBolsaSindicato}, std::pair{"Bolsa empresa:", edtBolsaEmpresa},
          std::pair{"Bolsa convênio:", edtBolsaConvenio}, std::pair{"Contra-partida da bolsa convênio:", edtContraPartidaBC}})
        t.CategoriasDaProvisao.emplace_back(QString::fromUtf8(rotulo), edicao->text().trimmed());
    // Needs both the formula and the company's accounting integration; one without the other gives
    // no provision by class.
    t.Provisao = t.Formula && ContabilidadeIntegrada();
    t.CategoriaDA = edtDA->text().trimmed();
    t.CategoriaSeguro = edtSeguro->text().trimmed();
    t.ContraPartidaBC = edtContraPartidaBC->text().trimmed();
    return t;
}

// Covers the template's records, opened by the form or by "Limpar". The copies open theirs through
// the base class so as not to get this mark.
void TEdicaoFatCadastro::AbrirNovoregistro()
{
    TEdicaoDocFinanceiro::AbrirNovoregistro();
    // each copy builds its own provision entry: the template's tab builds none by itself
    sf::MarcarLancamentosCarregados(*this);
}

// The editor works out its button states first and gerar_ is applied last, so a refresh of the
// controls cannot enable "Gerar" again after a run.
void TEdicaoFatCadastro::AtualizarControles()
{
    TEdicaoDocFinanceiro::AtualizarControles();
    if (btnAplicar)
        btnAplicar->setEnabled(gerar_);
}

// Keeps the wish in gerar_ as well as in the button, because AtualizarControles sets the button
// again from it.
void TEdicaoFatCadastro::LigarGerar(bool ligar)
{
    gerar_ = ligar;
    btnAplicar->setEnabled(ligar);
}

// During the saving of a copy valorLiquido_ holds that copy's net value, set by GravarCopia; at
// other times it is not above the tolerance and the record's VALORLCTO is used. A copy whose net
// value is zero therefore also falls back to VALORLCTO.
double TEdicaoFatCadastro::CalcularValorLiquido()
{
    if (valorLiquido_ > kTolerancia)
        return valorLiquido_;
    const db::Field *f = TabelaEdicao.findField(QStringLiteral("VALORLCTO"));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// Shows the classification pages only while the template's classification is to be kept. It has to
// run again whenever the editor may have shown its pages anew, as LimparClick does.
void TEdicaoFatCadastro::cbxFixarClassificacaoClick()
{
    const bool fixar = cbxFixarClassificacao->isChecked();
    // The company parameter decides which of two pages holds the classification; only that one is
    // switched here.
    QWidget *classificacao = Estado.Parametros.UsarCCVincCat ? tbsCategoria : tbsClassificacao;
    if (classificacao)
        ui::setPageVisible(classificacao, fixar);
    if (tbsTransferencia)
        ui::setPageVisible(tbsTransferencia, fixar && transferencia_);
    // where each charge's provision is worked out again, the template's entry is not typed
    if (tbsContabilizacao)
        ui::setPageVisible(tbsContabilizacao, fixar && IntegracaoContabil && !PersonalizacaoCliente(9));
    // the template's transfer is typed only where the company transfers and the template is kept;
    // the apportionment code stays, which spreads a charge classified by its person
    if (!tbsTransferencia)
        return;
    const bool ligar = fixar && transferencia_;
    // Searched by name across the form, then accepted only if inside the transfer page, so a
    // control of the same name elsewhere is not disabled.
    for (const char *nome : {"grdDoctrfds", "edtCCOrigem", "cbxCCOrigem", "edtEVOrigemTrf", "edtHistoricoTrf", "btnRatearTransferencia"})
        if (QWidget *w = FilhoPeloNome(QString::fromLatin1(nome)); w && tbsTransferencia->isAncestorOf(w)) {
            w->setEnabled(ligar);
            // The captions are separate widgets owned by the form layouts, so each layout is asked
            // for the one that goes with this control.
            for (QFormLayout *f : tbsTransferencia->findChildren<QFormLayout *>())
                if (QWidget *rotulo = f->labelForField(w))
                    rotulo->setEnabled(ligar);
        }
}

// Puts the first selected person on the template, so that what the editor derives from a customer
// can be seen before the run. With no class chosen or no person found the template keeps the
// customer it has.
void TEdicaoFatCadastro::BuscarPrimeiroCadastro()
{
    AjustarPelaTurma();
    if (turma_ && CodigoDaTurma().isEmpty())
        return;
    const std::vector<TPessoaDaCobranca> pessoas = turma_ ? SelecionarAlunos(ModuloDados->Empresa, ModuloDados->Geral, CodigoDaTurma())
                                                          : SelecionarPessoas(ModuloDados->Geral, Opcoes());
    if (pessoas.empty())
        return;
    // Turned off for this scope so that the assignment below is handled as a change and not
    // ignored.
    TValorTemporario<bool> ignorando(IgnorarAlteracoes, false);
    if (!TabelaEdicao.isEditing())
        TabelaEdicao.edit();
    TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).setValue(pessoas.front().Numcad);
}

// Starts a fresh template after a run. This is also what enables "Gerar" again, since GerarClick
// turns it off once a run begins.
void TEdicaoFatCadastro::LimparClick()
{
    TAmpulheta ampulheta;
    // Opening the record sets many fields; they must not be taken for changes made by the user.
    TValorTemporario<bool> ignorando(IgnorarAlteracoes, true);
    AbrirNovoregistro();
    LigarGerar(true);
    cbxFixarClassificacaoClick();
}

// A snapshot of the unbound controls, used both to find persons while typing and to run. Notes
// have no fixed emission and no charge code, so those stay empty whatever the hidden controls
// hold.
TOpcoesDaCobranca TEdicaoFatCadastro::Opcoes() const
{
    TOpcoesDaCobranca o;
    o.Classe = edtClasse->currentText().trimmed();
    o.Numeros = edtCobrancaCadastro->text().trimmed();
    o.IgnorarClasse = cbxIgnorarClasse->isChecked();
    o.VerificarDuplicidade = cbxVerificarDuplicidade->isChecked();
    o.FixarEmissao = !Notas() && cbxFixarEmissao->isChecked();
    o.FixarClassificacao = cbxFixarClassificacao->isChecked();
    o.ContabilizarProvisao = ContabilidadeIntegrada();
    o.MesFinal = edtMesfin->date();
    o.CodigoDaCobranca = Notas() ? QString() : edtCodigoCobranca->text().trimmed();
    o.Transferencia = transferencia_;
    // In class mode the persons come from the class, so ignoring it makes no sense. With switch 10
    // a checked duplicate box gives VerificarDuplicidade false here and GerarMatricula true in
    // OpcoesDaTurma.
    if (turma_) {
        o.Turma = CodigoDaTurma();
        o.IgnorarClasse = false;
        // with switch 10 the duplicate box is "Gerar matrícula"
        o.VerificarDuplicidade = o.VerificarDuplicidade && !comFormula_;
    }
    return o;
}

// Copies the template out of the editor before its record is reused. Besides the returned model it
// fills provisaoDoModelo_ and clienteDoModelo_, which CopiarProvisaoDoModelo needs later, so it
// must run before the first copy is saved.
TModeloDeCobranca TEdicaoFatCadastro::Modelo()
{
    // what is still in the control with the focus belongs to the template
    if (TabelaEdicao.isEditing())
        dtsTabelaEdicao.notifyUpdateData();
    const db::Dataset &d = TabelaEdicao;
    TModeloDeCobranca m;
    m.CODDOC = Texto(d, "CODDOC").toUpper();
    m.OPERACAO = Texto(d, "OPERACAO").toUpper();
    m.HISTORICO = Texto(d, "HISTORICO");
    m.FILIAL = Texto(d, "FILIAL");
    m.LOCAL = Texto(d, "LOCAL");
    m.CODCONTA = Texto(d, "CODCONTA");
    m.DATAEMI = Data(d, "DATAEMI");
    m.DATAVENC = Data(d, "DATAVENC");
    m.VALORLCTO = Arredondar(Numero(d, "VALORLCTO"));
    // A template with only a LOCAL takes the branch that LOCAL belongs to; if it is not found the
    // branch stays empty.
    if (m.FILIAL.isEmpty() && !m.LOCAL.isEmpty()) {
        db::Dataset l;
        l.setLockType(db::LockType::ReadOnly);
        l.setConnection(&ModuloDados->Empresa);
        l.setSql(QStringLiteral("select FILIAL from LOCAL where LOCAL = :L"));
        l.params()[0].setValue(m.LOCAL);
        l.open();
        if (!l.isEmpty())
            m.FILIAL = l.field(0).asString().trimmed();
    }
    // Rows without an account are left out. Going through CadaLinha also posts a row still being
    // typed, so it is not lost.
    CadaLinha(Conjunto(QStringLiteral("qryDocpagev")), [&](db::Dataset &l) {
        if (!Texto(l, "CONTAEV").isEmpty())
            m.Categorias.push_back({Texto(l, "CONTAEV"), {}, Numero(l, "VALOR")});
    });
    CadaLinha(Conjunto(QStringLiteral("qryDocpagcc")), [&](db::Dataset &l) {
        if (!Texto(l, "CONTACC").isEmpty())
            m.Centros.push_back({Texto(l, "CONTACC"), Texto(l, "CONTAEV"), Numero(l, "VALOR")});
    });
    // the provision lines typed for the template, while its classification is kept
    provisaoDoModelo_.clear();
    clienteDoModelo_ = d.findField(QStringLiteral("CLIENTE")) ? d.fieldByName(QStringLiteral("CLIENTE")).value() : QVariant();
    db::Dataset *cabecalhos = Conjunto(QStringLiteral("qryLcba2hdr"));
    db::Dataset *lancamento = Conjunto(QStringLiteral("qryLcba2"));
    // Lines are taken only with accounting integration, a kept classification and both datasets
    // open. If there is a header, its current row must be a "Provisão"; another kind of entry is
    // not copied.
    if (IntegracaoContabil && cbxFixarClassificacao->isChecked() && cabecalhos && lancamento && cabecalhos->isActive() && lancamento->isActive()
        && (cabecalhos->isEmpty() || Texto(*cabecalhos, "Tipo").compare(QString::fromUtf8("Provisão"), Qt::CaseInsensitive) == 0)) {
        sf::EncerrarLinhaContabil(*lancamento);
        CadaLinha(lancamento, [&](db::Dataset &l) {
            QVariantMap linha;
            // Only columns that exist and are not null are kept, under their own names, so
            // LancarProvisao can put them back without touching the others. A line without an
            // account is dropped.
            for (const char *coluna : {"A02_CODCTA", "A02_D_C", "A02_VALOR", "A02_HISTOR", "A02_CODDOC", "NUMCAD", "CONTACC", "Tipo", "Obra"})
                if (const db::Field *f = l.findField(QString::fromLatin1(coluna)); f && !f->isNull())
                    linha.insert(QString::fromLatin1(coluna), f->value());
            if (linha.contains(QStringLiteral("A02_CODCTA")))
                provisaoDoModelo_.push_back(std::move(linha));
        });
    }
    if (transferencia_) {
        db::Dataset *destinos = Conjunto(QStringLiteral("qryDoctrfds"));
        CadaLinha(Conjunto(QStringLiteral("qryDoctrf")), [&](db::Dataset &t) {
            TTransferenciaDoModelo x{Texto(t, "CONTACC"), Texto(t, "CONTAEV"), Texto(t, "HISTORICO"), {}};
            // the destinations of the row shown: the detail follows its transfer row
            CadaLinha(destinos, [&](db::Dataset &l) {
                if (!Texto(l, "CONTACC").isEmpty())
                    x.Destinos.push_back({Texto(l, "CONTACC"), Texto(l, "CONTAEV"), Numero(l, "VALOR")});
            });
            if (!x.CONTACC.isEmpty())
                m.Transferencias.push_back(std::move(x));
        });
        // The edit is found by name and may be absent, in which case the apportionment code stays
        // empty.
        if (auto *codigo = qobject_cast<QLineEdit *>(FilhoPeloNome(QStringLiteral("edtRateioTransferencia"))))
            m.RateioDaTransferencia = codigo->text().trimmed();
    }
    return m;
}

namespace {

// A run saves its copies one after another on the editor, each dropped for the next: none is read
// back and the controls wait; the run's first document saved is read and shown once, at the end.
struct TCorridaNoEditor {
    TEdicaoFatCadastro &e;
    explicit TCorridaNoEditor(TEdicaoFatCadastro &j) : e(j)
    {
        e.ReleituraAposGravar = false;
        e.SuspenderControles();
    }
    // Runs on an exception as well, so a failed run does not leave the controls suspended or the
    // rereading off.
    ~TCorridaNoEditor()
    {
        e.ReleituraAposGravar = true;
        e.RetomarControles();
    }
    // The argument is evaluated before this body, so the whole run has finished by now. The
    // controls are resumed only to show the first document and then suspended again, which leaves
    // exactly one suspension for the destructor to undo. With no document saved the editor shows
    // nothing new.
    TResultadoDaCobranca Mostrar(TResultadoDaCobranca r)
    {
        e.ReleituraAposGravar = true;
        e.RetomarControles();
        if (!r.Documentos.isEmpty()) {
            e.DefinirTextoDaChave(QString::number(r.Documentos.front()));
            e.BuscarRegistroDaChave();
        }
        e.SuspenderControles();
        return r;
    }
};

} // namespace

// Runs the generator that fits the mode and lets it save through this editor. The small adapter
// turns each Gravar call of the generator into GravarCopia on the form.
TResultadoDaCobranca TEdicaoFatCadastro::Executar(const TModeloDeCobranca &m, const TOpcoesDaCobranca &o, const std::vector<TPessoaDaCobranca> &pessoas,
                                                  TAcompanhamentoDaCobranca &a)
{
    struct TPeloEditor : TGravadorDaCobranca {
        TEdicaoFatCadastro &e;
        explicit TPeloEditor(TEdicaoFatCadastro &j) : e(j) {}
        int Gravar(const TCopiaDaCobranca &c, int primeiro) override { return e.GravarCopia(c, primeiro); }
    } peloEditor(*this);
    TCorridaNoEditor corrida(*this);
    if (turma_)
        return corrida.Mostrar(GerarMensalidades(ModuloDados->Empresa, ModuloDados->Geral, m, o, OpcoesDaTurma(), pessoas, a, &peloEditor));
    return corrida.Mostrar(GerarCobrancas(ModuloDados->Empresa, m, o, pessoas, a, &peloEditor));
}

namespace {

// A note's instalments (moved by the month) in place of the ones the editor worked out from its
// value, and its ISS withheld as the withholding row the editor saves with its linked payable.
void PorDetalhesDaNota(TEdicaoDocFinanceiro &e, const TCopiaDaCobranca &c)
{
    // A note without instalments of its own keeps those the editor worked out.
    if (!c.Parcelas.empty()) {
        db::Dataset *vencimentos = e.Vencimentos();
        if (!vencimentos)
            throw EErro(QString::fromUtf8("O editor não tem as parcelas da nota"));
        if (!vencimentos->isActive())
            vencimentos->open();
        vencimentos->first();
        // Removing the current row moves on to another, so the loop ends when none is left. Rows
        // kept here would be added to the note's own instalments.
        while (!vencimentos->isEmpty())
            vencimentos->remove();
        double parcelas = 0;
        for (const TParcelaDaNota &p : c.Parcelas) {
            vencimentos->append();
            vencimentos->fieldByName(QStringLiteral("DATAVENC")).setValue(QDateTime(p.DATAVENC, QTime(0, 0)));
            vencimentos->fieldByName(QStringLiteral("VALOR")).setValue(p.VALOR);
            vencimentos->post();
            parcelas += p.VALOR;
        }
        // the note's own row is what its instalments leave of its value, as on the template
        if (!e.TabelaEdicao.isEditing())
            e.TabelaEdicao.edit();
        // With a note of 1000 and instalments of 300 and 300, its own row keeps 400. Rounding
        // removes the residue of subtracting sums of doubles.
        e.TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(Arredondar(c.Valor - parcelas));
    }
    // Half a cent or less counts as no withholding, and no row is created for it.
    if (c.ISS.VALORLCTO <= 0.005)
        return;
    db::Dataset *iss = e.Conjunto(QStringLiteral("qryISS"));
    db::Dataset *categorias = e.Conjunto(QStringLiteral("qryISSev"));
    if (!iss)
        throw EErro(QString::fromUtf8("O editor não tem a retenção do ISS"));
    if (!iss->isActive())
        iss->open();
    iss->append();
    iss->fieldByName(QStringLiteral("VALORLCTO")).setValue(c.ISS.VALORLCTO);
    // Supplier, document code and history are set only when the template has them; otherwise the
    // new row keeps what the editor gave it.
    if (c.ISS.FORNECEDOR > 0)
        iss->fieldByName(QStringLiteral("FORNECEDOR")).setValue(c.ISS.FORNECEDOR);
    if (!c.ISS.CODDOC.isEmpty())
        iss->fieldByName(QStringLiteral("CODDOC")).setValue(c.ISS.CODDOC);
    if (!c.ISS.HISTORICO.isEmpty())
        iss->fieldByName(QStringLiteral("HISTORICO")).setValue(c.ISS.HISTORICO);
    // due by the ISS rule from this note's emission, not the template's
    iss->fieldByName(QStringLiteral("DATAVENC")).setValue(QDateTime(VencimentoDoISS(c.DATAEMI), QTime(0, 0)));
    iss->post();
    // the value's change may have put the company's category in already: one line, the template's
    if (categorias && !c.ISS.Categoria.isEmpty()) {
        if (!categorias->isActive())
            categorias->open();
        categorias->first();
        // Reuses an existing first line instead of adding another, so that the category's value is
        // the ISS value and is not counted twice.
        if (categorias->isEmpty())
            categorias->append();
        else if (!categorias->isEditing())
            categorias->edit();
        categorias->fieldByName(QStringLiteral("CONTAEV")).setValue(c.ISS.Categoria);
        categorias->fieldByName(QStringLiteral("VALOR")).setValue(c.ISS.VALORLCTO);
        categorias->post();
    }
}

// One copy on an editor: a new record with its header and lines, saved inside the run's
// transaction; `lancamentos` puts the copy's provision entry when it has one of its own.
int GravarNoEditor(TEdicaoDocFinanceiro &e, const TCopiaDaCobranca &c, int primeiro, const std::function<void()> &lancamentos)
{
    // Skips columns the table lacks and blank values, so the editor's own defaults survive.
    // Strings need their own test, because a QVariant holding an empty string is not null.
    const auto definir = [&e](const char *campo, const QVariant &v) {
        db::Field *f = e.TabelaEdicao.findField(QString::fromUtf8(campo));
        if (!f || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            return;
        if (!e.TabelaEdicao.isEditing())
            e.TabelaEdicao.edit();
        f->setValue(v);
    };
    // Replaces all lines of a classification detail by the copy's. With an empty list it still
    // removes those present. CONTAEV is written separately only where the account is a cost
    // centre.
    const auto linhas = [](db::Dataset *d, const std::vector<TLinhaDeClassificacao> &ls, const char *conta, bool comCategoria) {
        if (!d)
            return;
        if (!d->isActive())
            d->open();
        d->first();
        while (!d->isEmpty())
            d->remove();
        for (const TLinhaDeClassificacao &l : ls) {
            d->append();
            d->fieldByName(QString::fromLatin1(conta)).setValue(l.Conta);
            if (comCategoria && !l.Categoria.isEmpty())
                d->fieldByName(QStringLiteral("CONTAEV")).setValue(l.Categoria);
            d->fieldByName(QStringLiteral("VALOR")).setValue(l.Valor);
            d->post();
        }
    };
    // the save joins the charge's transaction, which the run commits or rolls back
    TValorTemporario<bool> externa(e.EmTransacaoExterna, true);
    {
        // the record shown (the template, or the run's first charge) is dropped, not saved; the
        // new record's entries are not marked built, so its save builds its provision entry
        sf::EventosCamposSuspensos semEventos(e);
        // Questions are turned off while the old record is dropped, so cancelling it cannot stop
        // the run on a dialog.
        TValorTemporario<bool> semPerguntar(e.Interativo, false);
        e.TEdicaoBase::DataSetsCancel();
        // The class name in the call skips the override of TEdicaoFatCadastro, which would mark
        // the entries as already built.
        e.TEdicaoDocFinanceiro::AbrirNovoregistro();
    }
    // what the editor derives from each value follows as it would while typed: the value before
    // the due date, which the editor works out again from a new value
    definir("LOCAL", c.LOCAL);
    definir("FILIAL", c.FILIAL);
    // A payable copy puts the same person number into FORNECEDOR instead of CLIENTE.
    definir(c.Pagamento ? "FORNECEDOR" : "CLIENTE", c.Cliente);
    definir("CODDOC", c.CODDOC);
    definir("OPERACAO", c.OPERACAO);
    definir("HISTORICO", c.HISTORICO);
    definir("CODCONTA", c.CODCONTA);
    definir("DATAEMI", QDateTime(c.DATAEMI, QTime(0, 0)));
    // a note's items as typed, their totals following; the note's value is the template's after them
    if (c.Nota && !c.Itens.empty()) {
        db::Dataset *itens = e.ItensDoDocumento();
        if (!itens)
            throw EErro(QString::fromUtf8("O editor não tem os itens da nota"));
        if (!itens->isActive())
            itens->open();
        // the running totals still count the record dropped (the template's items): from none
        e.RecalcularAcumuladosDosItens(*itens);
        // Each item goes through the editor's own item routine, not straight into the dataset, so
        // the note's totals follow it.
        for (const TItemDaNota &it : c.Itens)
            e.AlterarItemDoDocumento(true, [&it](db::Dataset &i) {
                i.fieldByName(QStringLiteral("NUMREF")).setValue(it.NUMREF);
                i.fieldByName(QStringLiteral("QTDE")).setValue(it.QTDE);
                i.fieldByName(QStringLiteral("VALOR")).setValue(it.VALOR);
            });
    }
    // Set after the items, whose totals change the value, and before the due date, which a new
    // value recalculates.
    definir("VALORLCTO", c.Valor);
    definir("DATAVENC", QDateTime(c.DATAVENC, QTime(0, 0)));
    definir("SITPGTO", QStringLiteral("P"));
    // Zero means the copy has no register to point to, and the column is left as it is.
    if (c.Registro > 0)
        definir("Cobrança", c.Registro);
    definir("Aluno", c.Aluno);
    // only the run's lines: a customer's defaults may have brought their own
    linhas(e.Conjunto(QStringLiteral("qryDocpagev")), c.Categorias, "CONTAEV", false);
    linhas(e.Conjunto(QStringLiteral("qryDocpagcc")), c.Centros, "CONTACC", true);
    if (!c.Transferencias.empty()) {
        db::Dataset *trf = e.Conjunto(QStringLiteral("qryDoctrf"));
        db::Dataset *destinos = e.Conjunto(QStringLiteral("qryDoctrfds"));
        if (!trf || !destinos)
            throw EErro(QString::fromUtf8("O editor não tem as transferências entre centros de custo"));
        for (db::Dataset *d : {trf, destinos})
            if (!d->isActive())
                d->open();
        for (const TTransferenciaDoModelo &t : c.Transferencias) {
            // The transfer row is posted before its destinations are appended, because they attach
            // to the current transfer. Posting it later would leave them without their row.
            trf->append();
            trf->fieldByName(QStringLiteral("CONTACC")).setValue(t.CONTACC);
            if (!t.CONTAEV.isEmpty())
                trf->fieldByName(QStringLiteral("CONTAEV")).setValue(t.CONTAEV);
            if (!t.HISTORICO.isEmpty())
                trf->fieldByName(QStringLiteral("HISTORICO")).setValue(t.HISTORICO);
            trf->post();
            // the destinations follow the transfer row just posted
            for (const TLinhaDeClassificacao &l : t.Destinos) {
                destinos->append();
                destinos->fieldByName(QStringLiteral("CONTACC")).setValue(l.Conta);
                if (!l.Categoria.isEmpty())
                    destinos->fieldByName(QStringLiteral("CONTAEV")).setValue(l.Categoria);
                destinos->fieldByName(QStringLiteral("VALOR")).setValue(l.Valor);
                destinos->post();
            }
        }
    }
    // the items' totals may have added to a value the new record kept: the note's is the template's
    if (c.Nota && std::abs(e.TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat() - c.Valor) > 0.005) {
        definir("VALORLCTO", c.Valor);
        definir("DATAVENC", QDateTime(c.DATAVENC, QTime(0, 0)));
    }
    // Comes after the final value: writing VALORLCTO later would make the editor work out the
    // instalments again over these.
    if (c.Nota)
        PorDetalhesDaNota(e, c);
    // The provision goes in last, when the value and the customer it is based on are settled.
    if (lancamentos)
        lancamentos();
    QString mensagem;
    // Goes in as the run's first document number and comes out as the key that GravarRegistro
    // leaves in it, which is the result of this function.
    int chave = primeiro;
    e.GravarRegistro(false, mensagem, &chave, true);
    // An "abort" carries no text worth showing, so it is not raised as a message; if nothing was
    // saved the next test still stops the copy.
    if (!mensagem.isEmpty() && mensagem != u"abort")
        throw EErro(mensagem);
    if (!e.Gravou())
        throw EErro(QString::fromUtf8("Documento não gravado"));
    return chave;
}

} // namespace

// Chooses the editor for a copy. A student's or customer's charge is saved on this form, while
// enrolments and monitors' payables go to helper editors created on first use and kept for the
// following copies.
int TEdicaoFatCadastro::GravarCopia(const TCopiaDaCobranca &c, int primeiro)
{
    // the enrolments and the monitors' payables are plain documents of kind 0, each side its editor
    if (c.Matricula || c.Pagamento) {
        std::unique_ptr<TEdicaoDocFinanceiro> &editor = c.Pagamento ? pagamento_ : matricula_;
        if (!editor) {
            // Stored in the member only after it initialized, so after a failure the next copy
            // tries to create it again.
            auto e = std::make_unique<TEdicaoDocFinanceiro>(this, 0, 1, c.Pagamento ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC"));
            if (e->NaoInicializado())
                throw EErro(QString::fromUtf8(c.Pagamento ? "Erro ao gerar pagamento de monitoria" : "Erro ao gerar cobrança de matrícula"));
            e->hide();
            // never shown: each document is dropped for the next as soon as it is saved
            e->ReleituraAposGravar = false;
            e->SuspenderControles();
            editor = std::move(e);
        }
        // These documents are not chained to the run's first one, hence the 0, and bring no
        // provision entry of their own.
        return GravarNoEditor(*editor, c, 0, {});
    }
    // the student's own charge balances to what he owes plus what he was granted
    TValorTemporario<double> liquido(valorLiquido_, c.ValorLiquido);
    return GravarNoEditor(*this, c, primeiro, [&] {
        // Three cases: a copy with its own provision gets that one; a copy with the template's
        // classification gets the template's lines adapted to it; otherwise nothing is put in and
        // the save builds the entry.
        if (IntegracaoContabil && !c.Provisao.empty())
            LancarProvisao(c.Provisao, {});
        // where each charge's provision is worked out again, the save builds it from the charge itself
        else if (c.ClassificacaoFixada && IntegracaoContabil && !provisaoDoModelo_.empty() && !PersonalizacaoCliente(9))
            CopiarProvisaoDoModelo(c.Cliente);
    });
}

// Validates and reads everything before the run starts, so a mistake in the template is reported
// with nothing saved. True means that the run took place, not that every document was saved;
// cancelled or invalid input gives false.
bool TEdicaoFatCadastro::GerarClick()
{
    std::vector<TPessoaDaCobranca> pessoas;
    TModeloDeCobranca m;
    TOpcoesDaCobranca o;
    try {
        TAmpulheta ampulheta;
        pgcInfo->setCurrentWidget(tbsPrincipal);
        if (turma_ && CodigoDaTurma().isEmpty())
            throw EErro(QString::fromUtf8("Você deve definir a turma"));
        m = Modelo();
        o = Opcoes();
        pessoas = turma_ ? SelecionarAlunos(ModuloDados->Empresa, ModuloDados->Geral, o.Turma) : SelecionarPessoas(ModuloDados->Geral, o);
        if (pessoas.empty())
            throw EErro(QString::fromUtf8(NenhumaPessoa));
    } catch (const EAbort &) {
        return false;
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
        // After an error the template goes back to edit mode and "Gerar" stays available, so the
        // user can correct it and try again.
        if (!TabelaEdicao.isEditing())
            TabelaEdicao.edit();
        edtClasse->setFocus();
        LigarGerar(true);
        return false;
    }
    // Turned off before the run, as the template is gone from the editor afterwards; a second
    // click would use a saved copy as template.
    LigarGerar(false);
    // Both end months count, hence the + 1: a result of 2 means 3 months, which for 10 persons
    // gives 30 steps. A final month before the emission would give a negative number and is held
    // at 0.
    const int meses = std::max(0, MesesDaCobranca(m.DATAEMI, o.MesFinal) + 1);
    evolucao_ = GerarComEvolucao(Notas(), int(pessoas.size()) * meses,
                                 [&](TAcompanhamentoDaCobranca &lista) { return Executar(m, o, pessoas, lista); });
    AposGerar();
    return true;
}

// Enters the template's provision for another customer, swapping the account and the person, and
// then adapts the total to this copy's value.
void TEdicaoFatCadastro::CopiarProvisaoDoModelo(int cliente)
{
    // the template's customer account is the copy's customer's on its copy
    const auto conta = [](const QVariant &pessoa) {
        if (pessoa.isNull())
            return QString();
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select CODCTA from CLIENTE where CLIENTE = :C"));
        d.params()[0].setValue(pessoa);
        d.open();
        return d.isEmpty() ? QString() : d.field(0).asString().trimmed();
    };
    const QString contaDoModelo = conta(clienteDoModelo_), contaDaCopia = conta(cliente);
    LancarProvisao(provisaoDoModelo_, [&](db::Dataset &linhas, const QVariantMap &l) {
        // Only lines on the template customer's account are moved to the copy's customer, and only
        // when both accounts are known; otherwise the line keeps the account it was typed with.
        if (!contaDoModelo.isEmpty() && l.value(QStringLiteral("A02_CODCTA")).toString().trimmed() == contaDoModelo && !contaDaCopia.isEmpty())
            linhas.fieldByName(QStringLiteral("A02_CODCTA")).setValue(contaDaCopia);
        // The person is replaced only where the line named the template's customer, so lines that
        // refer to someone else keep their person.
        if (db::Field *f = linhas.findField(QStringLiteral("NUMCAD")); f && !clienteDoModelo_.isNull() && l.value(QStringLiteral("NUMCAD")) == clienteDoModelo_)
            f->setValue(cliente);
    });
    // the template's lines were typed for its value
    db::Dataset *linhas = Conjunto(QStringLiteral("qryLcba2"));
    sf::LinhasContabeisPeloPrograma programa(*this);
    // The dataset is known to exist, since LancarProvisao throws without it. The target is the
    // copy's net value that GravarCopia set, not the template's value.
    AjustarValorTotal(*linhas, CalcularValorLiquido());
}

// Adds one "Provisão" header with the given lines. Both the generated and the copied provisions
// pass here, the second using ajustar to change each line.
void TEdicaoFatCadastro::LancarProvisao(const std::vector<QVariantMap> &lancamento, const std::function<void(db::Dataset &, const QVariantMap &)> &ajustar)
{
    // Run before the datasets are fetched and opened one by one below.
    AbrirAdiados();
    db::Dataset *cabecalhos = Conjunto(QStringLiteral("qryLcba2hdr"));
    db::Dataset *linhas = Conjunto(QStringLiteral("qryLcba2"));
    if (!cabecalhos || !linhas)
        throw EErro(QString::fromUtf8("O editor não tem os lançamentos contábeis"));
    for (db::Dataset *d : {cabecalhos, linhas})
        if (!d->isActive())
            d->open();
    sf::LinhasContabeisPeloPrograma programa(*this);
    // The header is posted first so that the lines appended next belong to it.
    cabecalhos->append();
    cabecalhos->fieldByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8("Provisão"));
    cabecalhos->post();
    for (const QVariantMap &l : lancamento) {
        linhas->append();
        // The map's keys are column names; one that the dataset lacks is skipped.
        for (auto it = l.cbegin(); it != l.cend(); ++it)
            if (db::Field *f = linhas->findField(it.key()))
                f->setValue(it.value());
        // Called with the line already filled and still in edit mode, so it can overwrite values
        // before the post.
        if (ajustar)
            ajustar(*linhas, l);
        linhas->post();
    }
    // the entry is the one given: the save checks it and builds no other
    sf::MarcarLancamentosCarregados(*this);
}

// Type 1 gives the note variant of the shared constructor. The items grid and the order label are
// trimmed only where the editor has them.
TEdicaoFatSVCadastro::TEdicaoFatSVCadastro(QWidget *dono) : TEdicaoFatCadastro(dono, 1, QString::fromUtf8("Faturamento de serviço"))
{
    if (NaoInicializado())
        return;
    MontarControles(true);
    // a monthly note bills no order and no requisition
    if (TGradeEdicao *itens = GradeDeItens())
        for (const char *campo : {"PEDIDO", "NumRequisicao"})
            RemoverCampoSelecionadoGrade(*itens, QString::fromLatin1(campo));
    if (lblPedido)
        lblPedido->hide();
}

// Extends the charge template with what only a note has: items, instalments and withheld ISS.
// Modelo comes first, because it also brings in what is still in the focused control.
TModeloDeNota TEdicaoFatSVCadastro::ModeloDaNota()
{
    TModeloDeNota n;
    n.Modelo = Modelo();
    CadaLinha(ItensDoDocumento(), [&](db::Dataset &l) {
        // Rows without an item number, such as a blank last line, are left out.
        if (Numero(l, "NUMREF") >= 1)
            n.Itens.push_back({int(Numero(l, "NUMREF")), Numero(l, "QTDE"), Numero(l, "VALOR")});
    });
    CadaLinha(Vencimentos(), [&](db::Dataset &l) {
        if (Data(l, "DATAVENC").isValid())
            n.Parcelas.push_back({Data(l, "DATAVENC"), Numero(l, "VALOR")});
    });
    // Only the first ISS row is used. A row still being typed is posted first, so its values are
    // read complete.
    if (db::Dataset *iss = Conjunto(QStringLiteral("qryISS")); iss && iss->isActive() && !iss->isEmpty()) {
        if (iss->isEditing())
            iss->post();
        iss->first();
        n.ISS.VALORLCTO = Numero(*iss, "VALORLCTO");
        n.ISS.FORNECEDOR = int(Numero(*iss, "FORNECEDOR"));
        n.ISS.CODDOC = Texto(*iss, "CODDOC");
        n.ISS.HISTORICO = Texto(*iss, "HISTORICO");
        CadaLinha(Conjunto(QStringLiteral("qryISSev")), [&](db::Dataset &l) {
            // Takes the first category that is not blank; further ones are ignored.
            if (n.ISS.Categoria.isEmpty())
                n.ISS.Categoria = Texto(l, "CONTAEV");
        });
    }
    return n;
}

// The plain model passed in is not used: the note's template is read again here with its items and
// instalments.
TResultadoDaCobranca TEdicaoFatSVCadastro::Executar(const TModeloDeCobranca &, const TOpcoesDaCobranca &o,
                                                    const std::vector<TPessoaDaCobranca> &pessoas, TAcompanhamentoDaCobranca &a)
{
    // the template as the run starts, before the first note takes the editor's record
    const TModeloDeNota n = ModeloDaNota();
    struct TPeloEditor : TGravadorDaCobranca {
        TEdicaoFatCadastro &e;
        explicit TPeloEditor(TEdicaoFatCadastro &j) : e(j) {}
        int Gravar(const TCopiaDaCobranca &c, int primeiro) override { return e.GravarCopia(c, primeiro); }
    } peloEditor(*this);
    TCorridaNoEditor corrida(*this);
    return corrida.Mostrar(GerarNotasDeServico(ModuloDados->Empresa, n, o, pessoas, a, peloEditor));
}

void TEdicaoFatSVCadastro::AposGerar()
{
    // the editor shows the run's first note, as saved: nothing to edit until "Limpar"
    edtClasse->setFocus();
    LigarGerar(false);
}

// Gives null when the editor could not initialize, so the caller must test the result. The
// half-built form is deleted here and not left to its owner.
TEdicaoFatCadastro *sf::faturas::CriarGeracaoCobranca(QWidget *dono, bool direta)
{
    auto *j = new TEdicaoFatCadastro(dono, direta);
    if (j->NaoInicializado()) {
        delete j;
        return nullptr;
    }
    return j;
}

// Follows the same contract as CriarGeracaoCobranca: a ready form or null.
TEdicaoFatSVCadastro *sf::faturas::CriarFaturamentoDeServico(QWidget *dono)
{
    auto *j = new TEdicaoFatSVCadastro(dono);
    if (j->NaoInicializado()) {
        delete j;
        return nullptr;
    }
    return j;
}
