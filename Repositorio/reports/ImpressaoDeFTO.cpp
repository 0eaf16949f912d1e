/*
 * Turns a text form model into positioned elements and prints them with values held in work
 * tables. Iniciar opens the printer job, reads the model, fills the tables and compiles the
 * expressions against them. Simple forms then go through ImprimirDocumento, which collects
 * documents side by side and prints a row once it is full; forms with items go through
 * IniciarDocumento, ImprimirItem and FinalizarDocumento. Before expressions are evaluated,
 * LerValores copies the current datasets and default fields into the tables. Finalizar prints what
 * is pending and closes the job. The open page flag and the document and item counters carry the
 * position between calls.
 */
#include "Repositorio/reports/ImpressaoDeFTO.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/reports/ArquivoDeTrabalho.h"
#include "Repositorio/reports/Impressora.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Dataset.h"
#include "platform/xbase/Error.h"
#include "platform/xbase/Expression.h"
#include "platform/xbase/Table.h"

#include <QDateTime>
#include <optional>

namespace {

const QString kNaoIniciada = QStringLiteral("Estrutura de impressão ainda não foi iniciada");
const QString kSemFonteParaCriar =
    QStringLiteral("Não há nenhum DataSet nem ListaDeCamposPadrao para criar o arquivo de trabalho em ArqTrab2");
const QString kSemFonteParaLer =
    QStringLiteral("Não há nenhum DataSet nem ListaDeCamposPadrao para ler os campos do arquivo de trabalho em ArqTrab2");

// The integer of a parameter line; anything else fails as the conversion of the runtime does.
int InteiroDoParametro(const QString &linha)
{
    bool ok = false;
    const int v = linha.trimmed().toInt(&ok);
    if (!ok)
        throw EErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(linha));
    return v;
}

// An element's integer: blanks, a sign and digits, blanks; a blank field reads 0. Anything
// else (a letter, a second number, a decimal point) is no place on the form: nullopt.
std::optional<int> InteiroDoCampo(const QString &campo)
{
    const QString t = campo.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negativo = t[i++] == u'-';
    // A blank field leaves i at 0 and reads as zero; a sign alone has moved i and is refused.
    if (i == t.size())
        return i == 0 ? std::optional<int>(0) : std::nullopt;
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return std::nullopt;
        if (v < 100000000) // far past every bound, and no overflow
            v = v * 10 + t[i].digitValue();
    }
    // The last digit is added while v is under 100000000, so v stays below 1000000000 and fits an
    // int.
    return int(negativo ? -v : v);
}

// The message of the reading is the operator's; the run then ends without a second one.
[[noreturn]] void FalhaDeLeitura(const QString &mensagem, int linha)
{
    MensagemErro(mensagem + QString::number(linha));
    throw EAbort();
}

// A default value as a date: dates as they are, numbers as days from 30/12/1899.
QDate DataDoValor(const QVariant &v)
{
    static const QDate diaZero(1899, 12, 30);
    QDate d;
    switch (v.typeId()) {
    case QMetaType::QDate: d = v.toDate(); break;
    case QMetaType::QDateTime: d = v.toDateTime().date(); break;
    case QMetaType::QString: d = QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy")); break;
    default: {
        // Day 1 is 31/12/1899, and a fraction is dropped: 45000.75 gives 15/03/2023. Numbers below
        // 1 and values that don't convert leave the date invalid.
        bool ok = false;
        const double dias = v.toDouble(&ok);
        if (ok && dias >= 1)
            d = diaZero.addDays(qint64(dias));
    }
    }
    // Day zero itself and earlier dates count as no date, whatever type they came from.
    return d.isValid() && d > diaZero ? d : QDate();
}

}

// --- work files ---------------------------------------------------------------------------

ArqTrab2::ArqTrab2(const QString &alias, const db::Dataset *dataset, const TListaDeCamposPadrao *campos)
    : alias_(alias), dataset_(dataset), campos_(campos)
{
}

// LerValores calls this before each copy, so it has to do nothing once the table exists. A dataset
// is preferred to the list of default fields when both are set.
void ArqTrab2::Criar(xbase::Workspace &area)
{
    if (tabela_)
        return;
    std::unique_ptr<xbase::WorkTable> tabela;
    try {
        if (dataset_) {
            tabela = CriarTabelaDeTrabalho(alias_, *dataset_);
        } else if (campos_) {
            std::vector<xbase::FieldInfo> campos;
            for (const auto &c : *campos_)
                campos.push_back({c->Nome.toUpper(), c->Tipo, c->Tamanho, c->Decimais});
            tabela = std::make_unique<xbase::WorkTable>(alias_, campos);
        } else {
            throw EErro(kSemFonteParaCriar);
        }
        // The workspace takes ownership; tabela_ is a plain pointer that is valid only as long as
        // the workspace keeps the table.
        tabela_ = static_cast<xbase::WorkTable *>(&area.add(std::move(tabela)));
    } catch (const xbase::Error &e) {
        throw EErro(QStringLiteral("Erro na criação do arquivo de trabalho \"%1\": %2").arg(alias_, e.message()));
    }
    tabela_->blankAll();
}

void ArqTrab2::CopiarValores()
{
    if (!tabela_)
        return;
    // The same preference as in Criar, so the values come from the source that shaped the table.
    // The leading :: below is needed because this method hides the free function of the same name.
    if (dataset_) {
        if (dataset_->fieldCount() == 0)
            throw EErro(kSemFonteParaLer);
        ::CopiarValores(*dataset_, *tabela_);
        return;
    }
    if (!campos_ || campos_->empty())
        throw EErro(kSemFonteParaLer);
    for (const auto &c : *campos_) {
        const int j = tabela_->fieldIndex(c->Nome);
        if (j < 0)
            continue;
        // The table's field type picks the conversion, not the type of the value. A cleared value
        // therefore becomes an empty date, 0 or an empty text.
        switch (tabela_->field(j).type) {
        case xbase::Date: tabela_->assignDate(j, DataDoValor(c->Valor)); break;
        case xbase::Numeric: tabela_->assignNumber(j, c->Valor.toDouble()); break;
        default: tabela_->assignText(j, c->Valor.toString());
        }
    }
}

BancoDeDadosCB::BancoDeDadosCB() : area_(std::make_unique<xbase::Workspace>())
{
    area_->setDateFormat(QStringLiteral("DD/MM/CCYY"));
}

BancoDeDadosCB::~BancoDeDadosCB() = default;

void BancoDeDadosCB::AdicionarArquivoTrabalho(const QString &alias, const db::Dataset &dataset)
{
    // Only the dataset's address is kept, so it must outlive this object; its current values are
    // read again at each LerValores.
    arquivos_.push_back(std::make_unique<ArqTrab2>(alias, &dataset, nullptr));
}

void BancoDeDadosCB::AdicionarArquivoDeCamposPadrao(const QString &alias, const TListaDeCamposPadrao &campos)
{
    // The list is kept by address as well, which is how values the caller sets later reach the
    // table.
    arquivos_.push_back(std::make_unique<ArqTrab2>(alias, nullptr, &campos));
}

// The first call creates the tables and later ones refill them. The count returned lets Iniciar
// notice that no source was added.
int BancoDeDadosCB::LerValores()
{
    for (const auto &a : arquivos_) {
        a->Criar(*area_);
        a->CopiarValores();
    }
    return int(arquivos_.size());
}

QString BancoDeDadosCB::AliasDoArquivo(int i) const
{
    // at() throws for an index out of range; a negative one becomes a huge size_t and is refused
    // too.
    return arquivos_.at(size_t(i))->Alias();
}

int BancoDeDadosCB::NumeroDeCampos(int i) const
{
    const xbase::WorkTable *t = arquivos_.at(size_t(i))->Tabela();
    // Before the first LerValores there is no table, and the file counts as having no fields.
    return t ? t->fieldCount() : 0;
}

void BancoDeDadosCB::ObterCampo(int i, int j, CampoPadrao &campo) const
{
    const xbase::WorkTable *t = arquivos_.at(size_t(i))->Tabela();
    if (!t || j < 0 || j >= t->fieldCount())
        throw EErro(QStringLiteral("Campo %1 não existe no arquivo de trabalho %2").arg(j).arg(i));
    const xbase::FieldInfo f = t->field(j);
    // Only the field's description is copied; Valor stays as the caller left it.
    campo.Tipo = f.type;
    campo.Tamanho = f.length;
    campo.Decimais = f.decimals;
    campo.Nome = f.name;
}

CampoPadrao *BancoDeDadosCB::ObterCampoPadrao(const QString &alias, const QString &nome, bool levantar) const
{
    // Files fed by a dataset are passed over. When two files share an alias the search goes on to
    // the next one. The pointer returned still belongs to the list of fields.
    for (const auto &a : arquivos_) {
        if (!a->Campos() || a->Alias().compare(alias, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto &c : *a->Campos())
            if (c->Nome.compare(nome, Qt::CaseInsensitive) == 0)
                return c.get();
    }
    if (levantar)
        throw EErro(QStringLiteral("CampoPadrao \"%1\" não foi encontrado no Alias \"%2\"").arg(nome, alias));
    return nullptr;
}

void BancoDeDadosCB::LimparCamposPadrao()
{
    // The work tables keep their old contents until the next LerValores copies the cleared values
    // over them.
    for (const auto &a : arquivos_)
        if (a->Campos())
            for (const auto &c : *a->Campos())
                c->Valor = QVariant();
}

// --- the print job ------------------------------------------------------------------------

ImpressaoDeFTO::ImpressaoDeFTO(int tipo) : tipo_(tipo) {}

ImpressaoDeFTO::~ImpressaoDeFTO()
{
    // A job that was not finalised ends here with false, where Finalizar passes true, and
    // documents still waiting in a row are not printed.
    LiberarExpressoes();
    try {
        TImpressora::Fechar(std::move(impressora_), false);
    } catch (...) {
        // A destructor has no one to tell; the job is being thrown away anyway.
    }
}

void ImpressaoDeFTO::DefinirModelo(const QStringList &linhas)
{
    modelo_ = linhas;
}

void ImpressaoDeFTO::DefinirVias(int vias)
{
    if (tipo_ == Itens && vias != 1)
        throw EErro(QStringLiteral("Em FTOs com itens número de vias só pode ser um"));
    if (vias <= 0)
        throw EErro(QStringLiteral("Número de vias deve ser maior ou igual a um"));
    vias_ = vias;
}

void ImpressaoDeFTO::PedirTesteDePosicionamento()
{
    if (tipo_ == Itens)
        throw EErro(QStringLiteral("Teste de posicionamento só é válido pata FTOs tipo simples"));
    testeDePosicionamento_ = true;
}

void ImpressaoDeFTO::CompilarModelo()
{
    // A model that was not set is refused here; one that was set but holds no elements passes, and
    // Iniciar refuses it for simple forms.
    if (!modelo_)
        throw EErro(QStringLiteral("Nome do arquivo FTO não foi definido"));
    elementos_.clear();
    int parametrosLidos = 0;
    const bool simples = tipo_ == Simples;
    for (qsizetype n = 0; n < modelo_->size(); ++n) {
        const QString &texto = (*modelo_)[n];
        // Counted from 1 and including skipped lines, so messages point at the line as it stands
        // in the model's text.
        const int numero = int(n) + 1;
        if (texto.isEmpty() || texto.startsWith(u'*'))
            continue;
        // The first three lines that are neither empty nor start with an asterisk are the
        // parameters, wherever they stand; the lines after them are elements. For a simple form 2,
        // 1 and 80 mean two documents across, one line between them and 80 columns for each.
        if (parametrosLidos < 3) {
            const int v = InteiroDoParametro(texto);
            switch (parametrosLidos) {
            case 0:
                if (simples && (v < 1 || v > 128))
                    FalhaDeLeitura(QStringLiteral("Um FTO tipo simples pode ter no primeiro parâmetro, que indica quantidade de documentos por linha, os valores de 1 a 128, erro verificado na linha "), numero);
                if (!simples && v != 0 && v != 1)
                    FalhaDeLeitura(QStringLiteral("Um FTO tipo itens pode ter no primeiro parâmetro, que indica modo de emissão das linhas do rodapé, os valores 0 para posicionamento fixo ou 1 para posicionamento relativo ao último item emitido, erro verificado na linha "), numero);
                break;
            case 1:
                if (simples && (v < 0 || v > 128))
                    FalhaDeLeitura(QStringLiteral("Um FTO tipo simples pode ter no segundo parâmetro, que indica linhas entre documentos, os valores de 0 a 128, erro verificado na linha "), numero);
                if (!simples && (v < -1 || v > 128))
                    FalhaDeLeitura(QStringLiteral("Um FTO tipo itens pode ter no segundo parâmetro, que indica linhas entre documentos, os valores de 0 a 128 ou -1 para indicar nova página, erro verificado na linha "), numero);
                break;
            // The third parameter of a form with items must be an integer but has no range to
            // keep.
            default:
                if (simples && (v < 1 || v > 128))
                    FalhaDeLeitura(QStringLiteral("Um FTO tipo simples pode ter no terceiro parâmetro, que indica colunas por documento, os valores de 1 a 128, erro verificado na linha "), numero);
            }
            parametros_[parametrosLidos++] = v;
            continue;
        }
        // "3;10;NOME;;30" prints NOME on row 3, column 10, in 30 characters. The split knows
        // nothing of quotes, so a semicolon inside an expression would end it.
        const QStringList campos = texto.split(u';');
        if (campos.size() < 3)
            FalhaDeLeitura(QStringLiteral("Expressão indefinida, erro verificado na linha "), numero);
        TElementoFTO e;
        e.LinhaNoTexto = numero;
        const std::optional<int> linha = InteiroDoCampo(campos[0]);
        const std::optional<int> coluna = InteiroDoCampo(campos[1]);
        e.Expressao = campos[2];
        // Without its length an element has no place on the form: three or four fields are
        // refused as a misplaced element, and so is a field that is not a number.
        const bool semComprimento = campos.size() < 5;
        e.Picture = campos.size() > 3 ? campos[3] : QString();
        const std::optional<int> comprimento = semComprimento ? std::optional<int>(-1) : InteiroDoCampo(campos[4]);
        if (!linha || !coluna || !comprimento)
            FalhaDeLeitura(QStringLiteral("Posicionamento irregular, erro verificado na linha "), numero);
        e.Linha = *linha;
        e.Coluna = *coluna;
        e.Comprimento = *comprimento;
        // Negative rows are let through because forms with items mark their item elements with
        // them.
        if (semComprimento || e.Linha > 1000 || e.Linha < -100 || e.Coluna > 1000 || e.Coluna < 0
            || e.Comprimento > 1000 || e.Comprimento < 0)
            FalhaDeLeitura(QStringLiteral("Posicionamento irregular, erro verificado na linha "), numero);
        // The order of the model is kept, and printing depends on it: a simple form joins
        // neighbouring elements of the same row, and a form with items tells head from foot by
        // which side of the negative rows an element is on.
        elementos_.push_back(std::move(e));
    }
}

void ImpressaoDeFTO::CompilarExpressoes()
{
    // The first file's table is the context for parsing. Iniciar must have run LerValores and
    // found at least one file, otherwise front() has nothing to return.
    const xbase::Table *contexto = Arquivos().front()->Tabela();
    for (TElementoFTO &e : elementos_) {
        try {
            e.Compilada = std::make_shared<xbase::Expression>(
                xbase::Expression::parse(e.Expressao, Area(), contexto, e.LinhaNoTexto));
        } catch (const xbase::ExpressionLimitError &limite) {
            throw EErro(limite.message());
        } catch (const xbase::Error &) {
            throw EErro(QStringLiteral("Expressão está incorreta na linha ") + QString::number(e.LinhaNoTexto));
        }
        // One text for each document across. The index stays in range because the row is printed,
        // and the count reset, as soon as the last place is taken.
        if (tipo_ == Simples)
            e.Buffers.assign(size_t(parametros_[0]), QString());
    }
}

void ImpressaoDeFTO::LiberarExpressoes()
{
    for (TElementoFTO &e : elementos_) {
        e.Compilada.reset();
        e.Buffers.clear();
    }
}

void ImpressaoDeFTO::Iniciar(const QFont &fonte, int linhasPorPagina, int colunas, int destino, bool direta,
                             const QString &stringInicial, const QString &titulo, int colunasPorPagina, bool avanco,
                             int margemSuperior, const QString &impressora)
{
    impressora_ = std::make_unique<TImpressora>(fonte, linhasPorPagina, colunas, destino, direta, stringInicial, titulo,
                                                colunasPorPagina, avanco, margemSuperior, impressora);
    impressora_->IniciarTrabalho();
    // Set before the model is read, so that Finalizar still closes the printer job when one of the
    // steps below throws.
    iniciado_ = true;
    paginaAberta_ = false;
    documentosNaLinha_ = 0;
    CompilarModelo();
    // The tables must exist before the expressions are compiled, since those are parsed against
    // them.
    if (LerValores() == 0)
        throw EErro(QStringLiteral("Não há tabela no banco de dados temporário para compilação do FTO"));
    CompilarExpressoes();
    if (tipo_ == Simples && elementos_.empty())
        throw EErro(QStringLiteral("Arquivo com modelo tipo FTO para emissão está vazio"));
    if (!testeDePosicionamento_ || tipo_ != Simples || destino != TImpressora::Impressora)
        return;
    // The question comes back after each test print, so the operator can adjust the paper and try
    // again. No goes on with the job; another answer closes what is pending and aborts.
    for (;;) {
        const int resposta = Perguntar(QStringLiteral("Fazer teste de posicionamento ?"), pbSimNaoCancelar);
        if (resposta == rpSim) {
            ImprimirTesteDePosicionamento();
        } else if (resposta == rpNao) {
            return;
        } else {
            EncerrarPendentes();
            throw EAbort();
        }
    }
}

void ImpressaoDeFTO::VerificarIniciado() const
{
    if (!iniciado_)
        throw EErro(kNaoIniciada);
}

// Pages are opened at the first print that needs one, so a job that prints nothing opens none.
void ImpressaoDeFTO::IniciarPaginaSeFechada()
{
    if (paginaAberta_)
        return;
    impressora_->IniciarPagina();
    paginaAberta_ = true;
}

void ImpressaoDeFTO::AdicionarDocumentoNaLinha(bool asteriscos)
{
    const size_t j = size_t(documentosNaLinha_);
    for (TElementoFTO &e : elementos_) {
        // The text always fills the element's length: with 5, "ABC" gets two blanks and "ABCDEFG"
        // is cut to "ABCDE". Values are evaluated now because the next document's LerValores
        // overwrites the tables before the row is printed. A length of 0 leaves an empty text,
        // which is not printed.
        QString buffer(e.Comprimento, u' ');
        const QString valor = asteriscos ? QString(e.Comprimento, u'*') : e.Compilada->evaluate();
        buffer.replace(0, qMin(valor.size(), qsizetype(e.Comprimento)), valor.left(e.Comprimento));
        e.Buffers[j] = buffer;
    }
    if (++documentosNaLinha_ >= parametros_[0])
        ImprimirLinhaDeDocumentos();
}

void ImpressaoDeFTO::ImprimirLinhaDeDocumentos()
{
    if (documentosNaLinha_ == 0)
        return;
    IniciarPaginaSeFechada();
    // Taken once, before anything is printed, so the rows of all the documents count from the same
    // start.
    const int base = impressora_->LinhaAtual();
    const int fimDaPagina = impressora_->LinhasPorPagina();
    bool cortada = false;
    for (size_t inicio = 0; inicio < elementos_.size() && !cortada;) {
        size_t fim = inicio;
        // Neighbouring elements on the same row form a group that is printed for all the documents
        // across before going down, so a model listed by rising rows prints from top to bottom.
        while (fim < elementos_.size() && elementos_[fim].Linha == elementos_[inicio].Linha)
            ++fim;
        const int alvo = base + elementos_[inicio].Linha;
        for (int j = 0; j < documentosNaLinha_ && !cortada; ++j) {
            // A row past the end of the page stops the whole print: the remaining elements are
            // dropped, not carried to the next page.
            if (alvo >= fimDaPagina) {
                cortada = true;
                break;
            }
            // Above the page's top there is nowhere to print.
            if (alvo < 0)
                continue;
            // With 80 columns for each document, column 5 of the second one (j = 1) lands on 85.
            for (size_t k = inicio; k < fim; ++k)
                if (!elementos_[k].Buffers[size_t(j)].isEmpty())
                    impressora_->Imprimir(parametros_[2] * j + elementos_[k].Coluna, alvo, elementos_[k].Buffers[size_t(j)]);
        }
        inicio = fim;
    }
    documentosNaLinha_ = 0;
    // From row 10 with one line between documents the next row starts at 12. If that is still on
    // the page, the empty text takes the printer there; otherwise the page is closed and the next
    // document opens a new one.
    const int proxima = impressora_->LinhaAtual() + parametros_[1] + 1;
    if (proxima < fimDaPagina) {
        impressora_->Imprimir(0, proxima, QString());
    } else {
        impressora_->FinalizarPagina(true);
        paginaAberta_ = false;
    }
}

void ImpressaoDeFTO::ImprimirTesteDePosicionamento()
{
    // Adding as many documents as fit across makes each row print itself, so two full rows of
    // asterisks come out, without evaluating an expression. The page is then closed so that real
    // documents start on a new one.
    for (int linha = 0; linha < 2; ++linha)
        for (int d = 0; d < parametros_[0]; ++d)
            AdicionarDocumentoNaLinha(true);
    if (paginaAberta_) {
        impressora_->FinalizarPagina(true);
        paginaAberta_ = false;
    }
}

void ImpressaoDeFTO::ImprimirDocumento()
{
    VerificarIniciado();
    if (tipo_ != Simples)
        throw EErro(QStringLiteral("Este FTO é do tipo Itens"));
    LerValores();
    // Each copy takes a place in the row like a document of its own: with two copies and three
    // places, the second document's last copy starts the next row. The texts are already in the
    // buffers, so the values can be cleared afterwards.
    for (int v = 0; v < vias_; ++v)
        AdicionarDocumentoNaLinha(false);
    LimparCamposPadrao();
}

void ImpressaoDeFTO::ImprimirElementoDeItens(const TElementoFTO &e, int linha, bool &parar)
{
    const QString valor = e.Compilada->evaluate();
    // Values over 252 characters are left out whole, not cut, and so are elements with a length of
    // 253 or more.
    if (valor.isEmpty() || valor.size() > 252 || e.Comprimento >= 253)
        return;
    // Tells the caller's loop to stop, so the elements after this one are not tried on the page.
    if (linha >= impressora_->LinhasPorPagina()) {
        parar = true;
        return;
    }
    // Unlike in simple forms, a length of 0 prints the whole value.
    impressora_->Imprimir(e.Coluna, linha, e.Comprimento == 0 ? valor : valor.left(e.Comprimento));
}

void ImpressaoDeFTO::ImprimirCabecalho()
{
    IniciarPaginaSeFechada();
    const int base = impressora_->LinhaAtual();
    bool parar = false;
    for (const TElementoFTO &e : elementos_) {
        // The head ends at the first negative row. In a model with rows 0, 1, -1 and 5, the head
        // is 0 and 1, the item is -1 and the foot is 5.
        if (e.Linha < 0 || parar)
            break;
        ImprimirElementoDeItens(e, base + e.Linha, parar);
    }
}

void ImpressaoDeFTO::ImprimirRodape()
{
    const int base = impressora_->LinhaAtual();
    bool depoisDosItens = false;
    bool parar = false;
    for (const TElementoFTO &e : elementos_) {
        if (parar)
            break;
        // Without a negative row before it an element belongs to the head, so a model that has
        // none prints no foot.
        if (e.Linha < 0) {
            depoisDosItens = true;
            continue;
        }
        // With 0 in the first parameter a foot row of 2 is row 2 of the page; with 1 it counts
        // from the current row, so after row 20 it prints on 22.
        if (depoisDosItens)
            ImprimirElementoDeItens(e, parametros_[0] == 0 ? e.Linha : base + e.Linha, parar);
    }
    // The foot closes the page, so the next document, or the rest of this one, starts on a new
    // page.
    if (paginaAberta_) {
        impressora_->FinalizarPagina(true);
        paginaAberta_ = false;
    }
}

void ImpressaoDeFTO::IniciarDocumento()
{
    VerificarIniciado();
    if (tipo_ != Itens)
        throw EErro(QStringLiteral("Este FTO é do tipo simples"));
    LerValores();
    ImprimirCabecalho();
    itensNaPagina_ = 0;
}

void ImpressaoDeFTO::ImprimirItem()
{
    VerificarIniciado();
    if (tipo_ != Itens)
        throw EErro(QStringLiteral("Este FTO é do tipo simples"));
    // Tested before printing an item and not after one, so a document that exactly fills its page
    // gets no extra page with just a head and a foot.
    if (itensNaPagina_ >= ItensPorPagina) {
        // A page break inside the document: the values the caller set for this item stay, so
        // the foot, the next page's head and the item itself print them.
        TerminarDocumento(false);
        LerValores();
        ImprimirCabecalho();
        itensNaPagina_ = 0;
    }
    LerValores();
    const int base = impressora_->LinhaAtual();
    bool parar = false;
    for (const TElementoFTO &e : elementos_) {
        if (parar)
            break;
        // Subtracting the negative row moves down: from row 10, -1 prints on 11 and -2 on 12. The
        // base is read before the loop, so elements marked -1 share a row.
        if (e.Linha < 0)
            ImprimirElementoDeItens(e, base - e.Linha, parar);
    }
    ++itensNaPagina_;
}

void ImpressaoDeFTO::TerminarDocumento(bool limpar)
{
    // The foot is evaluated with the values as they stand now; clearing has to wait until it has
    // been printed.
    LerValores();
    ImprimirRodape();
    if (limpar)
        LimparCamposPadrao();
}

void ImpressaoDeFTO::FinalizarDocumento()
{
    VerificarIniciado();
    if (tipo_ != Itens)
        throw EErro(QStringLiteral("Este FTO é do tipo simples"));
    TerminarDocumento(true);
}

void ImpressaoDeFTO::EncerrarPendentes()
{
    // Prints a row that is only partly filled, such as two documents out of three. That print may
    // close the page itself, hence the test of the flag afterwards.
    if (tipo_ == Simples)
        ImprimirLinhaDeDocumentos();
    if (paginaAberta_) {
        impressora_->FinalizarPagina(true);
        paginaAberta_ = false;
    }
}

void ImpressaoDeFTO::Finalizar()
{
    if (!iniciado_)
        return;
    // Cleared first, so a second call does nothing, even after a failure in the steps below, and
    // later print calls are refused before they touch the printer that is given away here.
    iniciado_ = false;
    EncerrarPendentes();
    LiberarExpressoes();
    TImpressora::Fechar(std::move(impressora_), true);
}

QStringList ImpressaoDeFTO::TextoDeNovoModelo()
{
    // Creates the work tables when they don't exist yet, since the list of fields below is read
    // from them; no printer job is needed.
    LerValores();
    const bool simples = tipo_ == Simples;
    const QString asteriscos43(43, u'*');
    const QString asteriscos34(34, u'*');
    QStringList t;
    t << asteriscos43
      << QStringLiteral("* Formato de documento só texto ") + (simples ? QStringLiteral("sem") : QStringLiteral("com")) + QStringLiteral(" itens *")
      << asteriscos43 << QString();
    // The lines without an asterisk are the three parameters CompilarModelo reads back, and these
    // defaults are within its ranges: 1, 1 and 80, or 1, 1 and 0 for a form with items.
    if (simples) {
        t << QStringLiteral("* Informe abaixo o número de documentos por linha") << QStringLiteral("1")
          << QStringLiteral("* Informe abaixo o número de linhas entre documentos") << QStringLiteral("1")
          << QStringLiteral("* Informe abaixo o número de colunas por documento") << QStringLiteral("80");
    } else {
        t << QStringLiteral("* Informe abaixo se as linhas do rodapé tem valor fixo digitando 0 ou relativo ao cabeçalho digitando 1")
          << QStringLiteral("1")
          << QStringLiteral("* Informe abaixo o número de linhas entre documentos ou digite -1 para avanço de página")
          << QStringLiteral("1") << QStringLiteral("* Reservado para uso futuro") << QStringLiteral("0");
    }
    t << QString() << QStringLiteral("*")
      << QStringLiteral("* Abaixo estão listados todos os campos disponíveis para uso nas expressões")
      << QStringLiteral("*");
    for (int i = 0; i < NumeroDeArquivos(); ++i) {
        t << asteriscos34 << QStringLiteral("* Alias: ") + AliasDoArquivo(i) << QStringLiteral("*")
          << QStringLiteral("* Campo      Tipo Tamanho Decimais") << QStringLiteral("*");
        for (int j = 0; j < NumeroDeCampos(i); ++j) {
            CampoPadrao c;
            ObterCampo(i, j, c);
            // The positions follow the heading above: name from 2, type at 13, length
            // right-aligned in 18 to 24 and decimals in 26 to 33. Each replacement puts in as many
            // characters as it takes out, so the line stays 34 wide; longer names are cut to 10.
            QString linha(34, u' ');
            linha[0] = u'*';
            linha.replace(2, qMin(c.Nome.size(), qsizetype(10)), c.Nome.left(10));
            linha[13] = QChar::fromLatin1(c.Tipo);
            linha.replace(18, 7, QString::number(c.Tamanho).rightJustified(7, u' ', true));
            linha.replace(26, 8, QString::number(c.Decimais).rightJustified(8, u' ', true));
            t << linha;
        }
    }
    t << asteriscos34 << QStringLiteral("*")
      << QStringLiteral("* Informe abaixo a posição e o formato de cada elemento a ser impresso")
      << QStringLiteral("* digitando linha;coluna;expressão;picture;comprimento") << QStringLiteral("*") << QString();
    return t;
}
