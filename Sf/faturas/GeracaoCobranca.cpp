#include "Sf/faturas/GeracaoCobranca.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/evolucao/EvolucoesFinanceiras.h"
#include "Sf/faturas/CobrancaEmLote.h"
#include "Sf/faturas/EdicaoFatCadastro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/ui/MdiHost.h"

#include <QApplication>

#include <algorithm>
#include <tuple>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace sf::faturas;

namespace {

// The progress window's list and cancel button.
class TNaLista : public TAcompanhamentoDaCobranca {
public:
    explicit TNaLista(TEvolucaoGeracaoCobranca &j) : j_(j) {}
    bool Cancelado() override
    {
        QApplication::processEvents();
        return j_.Cancelado();
    }
    void Pessoa(const TPessoaDaCobranca &p) override
    {
        new QTreeWidgetItem(j_.lstDocs, {QStringLiteral("Início"), QString::number(p.Numcad), p.Nome});
        QApplication::processEvents();
    }
    void Documento(const TPessoaDaCobranca &p, int, int numint, const QString &erro) override
    {
        new QTreeWidgetItem(j_.lstDocs, {numint > 0 ? QString::number(numint) : erro, QString::number(p.Numcad), p.Nome});
        j_.Avancar();
        QApplication::processEvents();
    }

    void Pagamento(const TPessoaDaCobranca &p, int, int numint, const QString &erro) override { Linha(p, numint, erro, "Pgto"); }
    void Matricula(const TPessoaDaCobranca &p, int, int numint, const QString &erro) override { Linha(p, numint, erro, "Matr."); }

private:
    // a monitor's payable or an enrolment: its kind before the number, or after the error
    void Linha(const TPessoaDaCobranca &p, int numint, const QString &erro, const char *especie)
    {
        const QString e = QString::fromUtf8(especie);
        new QTreeWidgetItem(j_.lstDocs, {numint > 0 ? e + u' ' + QString::number(numint) : erro + u'(' + e + u')', QString::number(p.Numcad), p.Nome});
        j_.Avancar();
        QApplication::processEvents();
    }
    TEvolucaoGeracaoCobranca &j_;
};

} // namespace

TGeracaoCobranca::TGeracaoCobranca(QWidget *dono, bool direta, bool notas) : TJanela(dono, false), direta_(direta), notas_(notas)
{
    setObjectName(notas ? QStringLiteral("EdicaoFatSVCadastro") : QStringLiteral("EdicaoFatCadastro"));
    setWindowTitle(notas ? QStringLiteral("Faturamento de serviço") : QStringLiteral("Geração de cobrança"));
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    const auto texto = [&](const char *nome, const QString &rotulo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        f->addRow(rotulo, e);
        return e;
    };
    const auto data = [&](const char *nome, const QString &rotulo, const QString &formato) {
        auto *d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(nome));
        d->setDisplayFormat(formato);
        d->setCalendarPopup(true);
        f->addRow(rotulo, d);
        return d;
    };
    edtCoddoc = texto("edtCoddoc", QStringLiteral("Documento"));
    edtOperacao = texto("edtOperacao", QStringLiteral("Operação"));
    edtHistorico = texto("edtHistorico", QStringLiteral("Histórico"));
    edtFilial = texto("edtFilial", QStringLiteral("Filial"));
    edtLocal = texto("edtLocal", QStringLiteral("Local"));
    edtContaCobranca = texto("edtContaCobranca", QStringLiteral("Banco"));
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataemi = data("edtDataemi", QStringLiteral("Emissão"), QStringLiteral("dd/MM/yyyy"));
    edtVencCobranca = data("edtVencCobranca", QStringLiteral("Vencimento"), QStringLiteral("dd/MM/yyyy"));
    edtValorCobranca = new QDoubleSpinBox(this);
    edtValorCobranca->setObjectName(QStringLiteral("edtValorCobranca"));
    edtValorCobranca->setRange(0, 999999999.99);
    edtValorCobranca->setDecimals(2);
    f->addRow(QStringLiteral("Valor"), edtValorCobranca);
    if (notas_) {
        edtServico = texto("edtServico", QStringLiteral("Serviço"));
        for (auto [campo, nome, rotulo] : {std::tuple{&edtQuantidade, "edtQuantidade", "Quantidade"}, std::tuple{&edtPreco, "edtPreco", "Preço"}}) {
            *campo = new QDoubleSpinBox(this);
            (*campo)->setObjectName(QString::fromLatin1(nome));
            (*campo)->setRange(0, 999999999.99);
            (*campo)->setDecimals(2);
            f->addRow(QString::fromUtf8(rotulo), *campo);
        }
    }
    edtCategoria = texto("edtCategoria", QStringLiteral("Categoria"));
    edtCentroDeCusto = texto("edtCentroDeCusto", QStringLiteral("Centro de Custo"));
    turma_ = !direta_ && !notas_ && (PersonalizacaoCliente(9) || PersonalizacaoCliente(10));
    comFormula_ = turma_ && PersonalizacaoCliente(10);
    edtClasse = new QComboBox(this);
    edtClasse->setObjectName(QStringLiteral("edtClasse"));
    edtClasse->addItem(QString());
    if (ModuloDados) {
        db::Dataset classes;
        classes.setLockType(db::LockType::ReadOnly);
        if (turma_) {
            // the active classes by their area's and their own description; the run takes the code
            classes.setConnection(&ModuloDados->Empresa);
            classes.setSql(QString::fromUtf8(
                "select coalesce(rtrim(especialização.descrição),'')+' - '+coalesce(rtrim(turma.descrição),'')+' - '+rtrim(turma.código) as Nome,"
                "turma.Código,turma.FormulaDeCalculo from turma inner join especialização on turma.área=especialização.código "
                "where turma.status='A' order by Nome"));
        } else {
            classes.setConnection(&ModuloDados->Geral);
            classes.setSql(QStringLiteral("select Nome from Classe order by Nome"));
        }
        ExecutarProtegido(this, QStringLiteral("TEdicaoFatCadastro::FormCreate"), [&] {
            classes.open();
            for (classes.first(); !classes.eof(); classes.next()) {
                edtClasse->addItem(classes.field(0).asString().trimmed());
                if (turma_) {
                    const int i = edtClasse->count() - 1;
                    edtClasse->setItemData(i, classes.field(1).asString().trimmed());
                    edtClasse->setItemData(i, classes.field(2).asString().trimmed().toInt(), Qt::UserRole + 1);
                }
            }
        });
    }
    f->addRow(turma_ ? QStringLiteral("Turma") : QStringLiteral("Classe"), edtClasse);
    edtCobrancaCadastro = texto("edtCobrancaCadastro", QStringLiteral("Só para estes números de cadastro"));
    cbxIgnorarClasse = new QCheckBox(QStringLiteral("Ignorar a classe, gerar considerando os números de cadastro informados acima"), this);
    cbxVerificarDuplicidade = new QCheckBox(QStringLiteral("Não gerar caso exista um documento com mesmo valor e vencimento"), this);
    cbxVerificarDuplicidade->setChecked(true);
    cbxFixarEmissao = new QCheckBox(QStringLiteral("Fixar data de emissão"), this);
    // off: each charge is classified by its person, as a document typed for that person
    cbxFixarClassificacao = new QCheckBox(QString::fromUtf8("Fixar classificação"), this);
    cbxFixarClassificacao->setObjectName(QStringLiteral("cbxFixarClassificacao"));
    for (QCheckBox *c : {cbxIgnorarClasse, cbxFixarClassificacao, cbxVerificarDuplicidade, cbxFixarEmissao})
        f->addRow(c);
    if (comFormula_) {
        cbxIgnorarClasse->setText(QString::fromUtf8("Calcular conforme fórmula definida para a turma"));
        cbxIgnorarClasse->setChecked(true);
        cbxVerificarDuplicidade->setText(QString::fromUtf8("Gerar matrícula"));
        cbxVerificarDuplicidade->setChecked(false);
    } else if (turma_) {
        // the students are the class's: there is no class to ignore
        cbxIgnorarClasse->setChecked(false);
        f->setRowVisible(cbxIgnorarClasse, false);
    }
    // a day of the final month: typed as any date, only its month counts
    edtMesfin = data("edtMesfin", QStringLiteral("Mês Final"), QStringLiteral("dd/MM/yyyy"));
    edtCodigoCobranca = texto("edtCodigoCobranca", QStringLiteral("Código da cobrança"));
    // the notes have no fixed emission, no charge code and no register
    if (notas_)
        for (QWidget *w : std::initializer_list<QWidget *>{cbxFixarEmissao, edtCodigoCobranca})
            f->setRowVisible(w, false);
    v->addLayout(f);
    if (!direta_ && !notas_ && PersonalizacaoCliente(10)) {
        grpParametros = new QGroupBox(QStringLiteral("Parâmetros"), this);
        grpParametros->setObjectName(QStringLiteral("grpParametros"));
        auto *colunas = new QHBoxLayout(grpParametros);
        const auto grupo = [&](const QString &titulo) {
            auto *g = new QGroupBox(titulo, grpParametros);
            auto *l = new QFormLayout(g);
            colunas->addWidget(g);
            return l;
        };
        const auto edicao = [this](QFormLayout *l, const char *nome, const QString &rotulo) {
            auto *e = new QLineEdit(this);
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
        v->addWidget(grpParametros);
        LerOpcoesDaTurma();
    }
    auto *b = new QHBoxLayout;
    b->addStretch();
    btnAplicar = new QPushButton(QStringLiteral("Gerar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnIncluir = new QPushButton(QStringLiteral("Limpar"), this);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *p : {btnAplicar, btnIncluir, btnCancelar})
        b->addWidget(p);
    v->addLayout(b);
    btnIncluirClick();
    // the notes run a year ahead by default
    edtMesfin->setDate(notas_ ? hoje.addMonths(12) : hoje);
    // the final month follows an emission date typed after it
    connect(edtDataemi, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (edtMesfin->date() < d)
            edtMesfin->setDate(d);
    });
    // the template's classification counts only when it is kept
    const auto classificacao = [this] {
        const bool pelaTurma = comFormula_ && cbxIgnorarClasse->isChecked();
        edtCategoria->setEnabled(cbxFixarClassificacao->isChecked() || pelaTurma);
        if (!comFormula_)
            edtCentroDeCusto->setEnabled(cbxFixarClassificacao->isChecked());
    };
    connect(cbxFixarClassificacao, &QCheckBox::toggled, this, classificacao);
    classificacao();
    if (comFormula_) {
        connect(edtClasse, &QComboBox::currentIndexChanged, this, [this] { BuscarPrimeiroCadastro(); });
        connect(cbxIgnorarClasse, &QCheckBox::clicked, this, [this] { BuscarPrimeiroCadastro(); });
        BuscarPrimeiroCadastro();
    }
    connect(btnAplicar, &QPushButton::clicked, this, [this] { btnAplicarClick(); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
}

QList<TGeracaoCobranca::TGrupoDeOpcoes> TGeracaoCobranca::GruposDeOpcoes() const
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

void TGeracaoCobranca::LerOpcoesDaTurma()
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

void TGeracaoCobranca::GravarOpcoesDaTurma()
{
    for (const TGrupoDeOpcoes &g : GruposDeOpcoes()) {
        QStringList linhas;
        for (const QLineEdit *e : g.Edicoes)
            linhas << e->objectName() + QStringLiteral(".Text=") + e->text();
        ExecutarProtegido(this, QStringLiteral("TEdicaoFatCadastro::GravarOpcoes"), [&] { ModuloDados->GravarOpcoes(g.Identificador, linhas); });
    }
}

bool TGeracaoCobranca::ContabilidadeIntegrada() const
{
    if (!ModuloDados)
        return false;
    db::Dataset d;
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select CtbIntegradaFin from PEMPRESA"));
    d.open();
    const QString v = d.isEmpty() ? QString() : d.field(0).asString().trimmed().toUpper();
    return v == u"S" || v == u"O";
}

QString TGeracaoCobranca::CodigoDaTurma() const
{
    return turma_ ? edtClasse->currentData().toString() : QString();
}

int TGeracaoCobranca::FormulaDaTurma() const
{
    return turma_ ? edtClasse->currentData(Qt::UserRole + 1).toInt() : 0;
}

void TGeracaoCobranca::BuscarPrimeiroCadastro()
{
    if (!comFormula_)
        return;
    const bool pelaFormula = cbxIgnorarClasse->isChecked();
    const int formula = FormulaDaTurma();
    const bool daTurma = pelaFormula && (formula == 1 || formula == 2);
    // formula 1 computes the tuition itself: the value is the 100 % it is split from
    edtValorCobranca->setEnabled(!pelaFormula || formula == 2);
    if (daTurma && formula == 1)
        edtValorCobranca->setValue(100);
    // the class's formula classifies the charges itself
    if (pelaFormula)
        cbxFixarClassificacao->setChecked(false);
    cbxFixarClassificacao->setEnabled(!pelaFormula);
    edtCategoria->setEnabled(daTurma || cbxFixarClassificacao->isChecked());
    if (!daTurma)
        cbxVerificarDuplicidade->setChecked(false);
    cbxVerificarDuplicidade->setEnabled(daTurma);
    edtCentroDeCusto->setEnabled(daTurma);
    if (grpParametros)
        grpParametros->setVisible(daTurma);
}

sf::faturas::TOpcoesDaTurma TGeracaoCobranca::OpcoesDaTurma() const
{
    sf::faturas::TOpcoesDaTurma t;
    t.CentroDeCusto = edtCentroDeCusto->text().trimmed();
    t.Turma = CodigoDaTurma();
    t.Formula = comFormula_ && cbxIgnorarClasse->isChecked();
    // without switch 10 the enrolment is always charged; with it, when asked
    t.GerarMatricula = turma_ && (!comFormula_ || cbxVerificarDuplicidade->isChecked());
    if (!ComParametros())
        return t;
    t.Monitoria = {edtDocumentoMonitoria->text().trimmed().toUpper(), edtOperacaoMonitoria->text().trimmed().toUpper(),
                   edtHistoricoMonitoria->text().trimmed(), edtContaMonitoria->text().trimmed(), edtCategoriaMonitoria->text().trimmed()};
    t.Matricula = {edtDocumentoMatricula->text().trimmed().toUpper(), edtOperacaoMatricula->text().trimmed().toUpper(),
                   edtHistoricoMatricula->text().trimmed(), edtContaMatricula->text().trimmed(), edtCategoriaMatricula->text().trimmed()};
    for (const auto &[rotulo, edicao] :
         {std::pair{"Incentivo educacional:", edtIncentivo}, std::pair{"Seguro:", edtSeguro}, std::pair{"DA:", edtDA},
          std::pair{"Crédito educativo:", edtCreditoEducativo}, std::pair{"Bolsa família:", edtBolsaFamilia},
          std::pair{"Bolsa sindicato:", edtBolsaSindicato}, std::pair{"Bolsa empresa:", edtBolsaEmpresa},
          std::pair{"Bolsa convênio:", edtBolsaConvenio}, std::pair{"Contra-partida da bolsa convênio:", edtContraPartidaBC}})
        t.CategoriasDaProvisao.emplace_back(QString::fromUtf8(rotulo), edicao->text().trimmed());
    t.Provisao = t.Formula && ContabilidadeIntegrada();
    t.CategoriaDA = edtDA->text().trimmed();
    t.CategoriaSeguro = edtSeguro->text().trimmed();
    t.ContraPartidaBC = edtContraPartidaBC->text().trimmed();
    return t;
}

void TGeracaoCobranca::FormCloseQuery(bool &podeFechar)
{
    TJanela::FormCloseQuery(podeFechar);
    if (podeFechar)
        GravarOpcoesDaTurma();
}

void TGeracaoCobranca::btnIncluirClick()
{
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    for (QLineEdit *e : {edtCoddoc, edtOperacao, edtHistorico, edtFilial, edtLocal, edtContaCobranca, edtCategoria, edtCentroDeCusto})
        e->clear();
    edtDataemi->setDate(hoje);
    edtVencCobranca->setDate(hoje);
    edtValorCobranca->setValue(0);
}

bool TGeracaoCobranca::btnAplicarClick()
{
    TOpcoesDaCobranca o;
    o.Classe = edtClasse->currentText().trimmed();
    o.Numeros = edtCobrancaCadastro->text().trimmed();
    o.IgnorarClasse = cbxIgnorarClasse->isChecked();
    o.VerificarDuplicidade = cbxVerificarDuplicidade->isChecked();
    o.FixarEmissao = cbxFixarEmissao->isChecked();
    o.FixarClassificacao = cbxFixarClassificacao->isChecked();
    o.ContabilizarProvisao = ContabilidadeIntegrada();
    o.MesFinal = edtMesfin->date();
    o.CodigoDaCobranca = notas_ ? QString() : edtCodigoCobranca->text().trimmed();
    o.FixarEmissao = o.FixarEmissao && !notas_;
    TModeloDeCobranca m;
    m.CODDOC = edtCoddoc->text().trimmed().toUpper();
    m.OPERACAO = edtOperacao->text().trimmed().toUpper();
    m.HISTORICO = edtHistorico->text().trimmed();
    m.FILIAL = edtFilial->text().trimmed();
    m.LOCAL = edtLocal->text().trimmed();
    m.CODCONTA = edtContaCobranca->text().trimmed();
    m.DATAEMI = edtDataemi->date();
    m.DATAVENC = edtVencCobranca->date();
    m.VALORLCTO = edtValorCobranca->value();
    const QString categoria = edtCategoria->text().trimmed(), centro = edtCentroDeCusto->text().trimmed();
    if (!categoria.isEmpty())
        m.Categorias = {{categoria, {}, m.VALORLCTO}};
    if (!centro.isEmpty())
        m.Centros = {{centro, categoria, m.VALORLCTO}};
    const TOpcoesDaTurma turma = OpcoesDaTurma();
    if (turma_) {
        o.Turma = turma.Turma;
        o.IgnorarClasse = false;
        // with switch 10 the duplicate box is "Gerar matrícula"
        o.VerificarDuplicidade = o.VerificarDuplicidade && !comFormula_;
    }
    std::vector<TPessoaDaCobranca> pessoas;
    try {
        TAmpulheta ampulheta;
        if (turma_ && turma.Turma.isEmpty())
            throw EErro(QString::fromUtf8("Você deve definir a turma"));
        pessoas = turma_ ? SelecionarAlunos(ModuloDados->Empresa, ModuloDados->Geral, turma.Turma) : SelecionarPessoas(ModuloDados->Geral, o);
        if (pessoas.empty())
            throw EErro(QString::fromUtf8(NenhumaPessoa));
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
        edtClasse->setFocus();
        return false;
    }
    btnAplicar->setEnabled(false);
    const int meses = std::max(0, MesesDaCobranca(m.DATAEMI, o.MesFinal) + 1);
    evolucao_ = GerarComEvolucao(notas_, int(pessoas.size()) * meses, [&](TAcompanhamentoDaCobranca &lista) {
        if (notas_) {
            TModeloDeNota n;
            n.Modelo = m;
            n.ValorProprio = m.VALORLCTO;
            if (!edtServico->text().trimmed().isEmpty())
                n.Itens = {{edtServico->text().trimmed().toInt(), edtQuantidade->value(), edtPreco->value()}};
            return GerarNotasDeServico(ModuloDados->Empresa, n, o, pessoas, lista);
        }
        if (turma_)
            return GerarMensalidades(ModuloDados->Empresa, ModuloDados->Geral, m, o, turma, pessoas, lista);
        return GerarCobrancas(ModuloDados->Empresa, m, o, pessoas, lista);
    });
    // the run is done: the window goes, the list stays
    close();
    return true;
}

TEvolucaoGeracaoCobranca *sf::faturas::GerarComEvolucao(bool notas, int maximo,
                                                       const std::function<TResultadoDaCobranca(TAcompanhamentoDaCobranca &)> &gerar)
{
    auto *j = new TEvolucaoGeracaoCobranca(nullptr);
    if (notas)
        j->setWindowTitle(QStringLiteral("Geração de notas de serviço"));
    j->Iniciar();
    j->pgbEvolucao->setMaximum(std::max(1, maximo));
    TNaLista lista(*j);
    TResultadoDaCobranca r;
    try {
        r = gerar(lista);
        j->setWindowTitle(r.Cancelada ? QStringLiteral("Geração cancelada") : QStringLiteral("Geração concluída"));
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
        j->setWindowTitle(QStringLiteral("Erro na geração"));
    }
    j->DefinirFase(notas ? QStringLiteral("Foram geradas ") + QString::number(r.Gerados) + QStringLiteral(" notas de serviço")
                         : QStringLiteral("Foram gerados ") + QString::number(r.Gerados) + QStringLiteral(" documentos de cobrança"));
    if (!r.Cancelada)
        j->pgbEvolucao->setValue(j->pgbEvolucao->maximum());
    if (r.Falhas > 0) {
        j->lblHaErros->setText(QStringLiteral("Há erros, ") + QString::number(r.Falhas) + QStringLiteral(" documentos não foram gerados"));
        j->lblHaErros->show();
    }
    j->lblImprimir->show();
    j->Terminar(true);
    j->pnlPrincipal->setEnabled(true);
    return j;
}

void sf::faturas::AbrirGeracaoCobranca(bool direta)
{
    TAmpulheta ampulheta;
    QWidget *janela = nullptr;
    // the class mode keeps its own form; the plain charge is typed in the document editor
    if (!direta && (PersonalizacaoCliente(9) || PersonalizacaoCliente(10)))
        janela = new TGeracaoCobranca(ui::mainWindow(), direta);
    else
        janela = CriarGeracaoCobranca(ui::mainWindow(), direta);
    if (!janela)
        return;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}

void sf::faturas::AbrirFaturamentoDeServico()
{
    TAmpulheta ampulheta;
    QWidget *janela = CriarFaturamentoDeServico(ui::mainWindow());
    if (!janela)
        return;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}
